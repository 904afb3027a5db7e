@file:JvmName("Inventory")
package com.example.inventory

import kotlin.math.max
import java.util.*

/**
 * A stock of [Item]s.
 * @property limit the largest count kept
 */
data class Item(val name: String, val count: Int = 0)

sealed interface Event {
    data class Added(val item: Item) : Event
    object Cleared : Event
}

/* Block comments /* nest */ in Kotlin. */
class Stock(private val limit: Long = 1_000_000L) : Iterable<Item> {
    private val items = mutableMapOf<String, Item>()
    private val mask = 0xFF_FF
    private val bits = 0b1010u
    var ratio: Double = 2.5e-3
        private set

    override fun iterator(): Iterator<Item> = items.values.iterator()

    fun apply(event: Event) = when (event) {
        is Event.Added -> items[event.item.name] = event.item
        Event.Cleared -> items.clear()
    }

    suspend inline fun <reified T : Any> Stock.describe(): String {
        val total = items.values.sumOf { it.count }
        return "Stock of ${items.size} items, total=$total, max=${max(total, 1)}"
    }

    fun report(): String = buildString {
        outer@ for ((name, item) in items) {
            if (item.count !in 1..<100) continue@outer
            append("$name\t${item.count}\n")
        }
        appendLine("""
            |Raw ${'$'}text with "quotes" and ${ratio * .5f}
        """.trimMargin())
    }
}

fun main(args: Array<String>) {
    val stock = Stock()
    stock.apply(Event.Added(Item("bolt", count = 12)))
    val first = stock.firstOrNull()?.name ?: "none"
    val sep = '\t'
    println(first + sep + stock.report().length + mask(args.size))
    listOf(1, 2, 3).forEach { if (it == 2) return@forEach; print(it) }
}

private fun mask(n: Int): Int = n and 0x0F or 1 shl 2
