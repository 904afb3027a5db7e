#!/usr/bin/env groovy
package com.example.inventory

import groovy.transform.CompileStatic
import java.time.LocalDate as Day

/**
 * A stock of items.
 * @author the inventory team
 */
@CompileStatic
class Stock implements Iterable<Item> {
    static final long LIMIT = 1_000_000L
    private final Map<String, Item> items = [:]
    BigDecimal price = 12.50G
    int mask = 0xFF_FF, perms = 0755, bits = 0b1010
    double ratio = 2.5e-3d

    Iterator<Item> iterator() { items.values().iterator() }

    def add(String name, int count = 1) {
        items[name] = new Item(name: name, count: count)
        return this
    }

    String report() {
        def lines = items.collect { k, v -> "${k.padRight(8)}\t$v.count" }
        def single = 'single \'quoted\' text'
        def block = '''no $interpolation
here'''
        """Report for ${Day.now()}:
${lines.join('\n')} (${items.size()} items, $single)"""
    }
}

/* a plain block comment */
record Item(String name, int count) {}

def stock = new Stock().add('bolt', 12).add('nut')
def pattern = /item-(\d+)\/[a-z]*/
def path = $/C:\temp\$name/$
assert 'item-42' ==~ pattern
println stock.report()
stock.each { println "${it.name}: ${it.count * 2}" }
stock*.name?.findAll { it =~ /^b/ }.each(this.&println)
def total = stock.inject(0) { acc, item -> acc + item.count } ?: -1
outer:
for (int i = 0; i < 3; i++) {
    if (i in [1, 2]) continue outer
}
println "total=$total path=${path.size()} ratio=${stock.ratio / 2}"
