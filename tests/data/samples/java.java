package com.example.inventory;

import java.util.*;
import java.util.stream.Collectors;
import static java.lang.Math.max;

/**
 * Keeps stock counts per item.
 *
 * @author The inventory team
 * @see {@link Item}
 */
@SuppressWarnings("unchecked")
public final class Stock implements Iterable<Stock.Item> {
    public record Item(String name, int count) {}

    public sealed interface Event permits Added, Removed {}
    public record Added(Item item) implements Event {}
    public record Removed(String name) implements Event {}

    private static final long LIMIT = 1_000_000L;
    private static final double RATIO = 2.5e-3, HALF = .5f;
    private final int mask = 0xFF_FF, bits = 0b1010, perms = 0755;
    private final Map<String, Item> items = new HashMap<>();

    @Override
    public Iterator<Item> iterator() { return items.values().iterator(); }

    public synchronized void apply(Event event) throws IllegalStateException {
        switch (event) {
            case Added a when a.item().count() > 0 -> items.put(a.item().name(), a.item());
            case Removed r -> items.remove(r.name());
        }
    }

    public String report() {
        var names = items.keySet().stream().sorted().collect(Collectors.joining(", "));
        String json = """
            {"items": "%s", "limit": %d}\
            """.formatted(names, LIMIT);
        outer:
        for (char c : names.toCharArray()) {
            if (c == '\'' || c == '\u0041') break outer;
        }
        return String.format("%-10s|%5.2f%n", json, max(RATIO, HALF) * mask / (bits + perms));
    }

    public static void main(String... args) {
        Stock s = new Stock();
        s.apply(new Added(new Item("bolt", 12)));
        System.out.println(s.report() instanceof String text ? text : "none\t!");
        Runnable r = System.out::println;
        r.run();
    }
}
