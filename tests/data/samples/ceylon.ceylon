/* Inventory report for the warehouse service.
   /* nested comments are fine */ */
import ceylon.collection { HashMap, ArrayList }

"A stocked item."
by ("Ops team")
shared class Item(shared String name, shared Integer quantity, shared Float price)
        satisfies Comparable<Item> {
    shared Float total => quantity * price;
    compare(Item other) => total <=> other.total;
    string => "Item(``name``, ``quantity``)";
}

shared interface Store {
    shared formal Item? find(String name);
}

object emptyStore satisfies Store {
    find(String name) => null;
}

shared void run() {
    value items = ArrayList<Item> {
        Item("bolt", 1_200k, 0.05),
        Item("nut", 300, 0.02),
        Item("washer", #FF, 1.5e-2)
    };
    variable Integer flags = $1010;
    value index = HashMap<String, Item> { for (i in items) i.name -> i };
    // Report anything with a low count.
    for (item in items) {
        if (item.quantity < 500) {
            print("Low stock: ``item.name`` (``item.quantity`` left)\n");
        } else if (exists found = index[item.name], found.total > 10.0) {
            print("OK: ``found.name``");
        }
    }
    switch (flags)
    case (10) { flags++; }
    else { flags = 0; }
    assert (nonempty names = items*.name);
    try {
        value top = max(items.map((i) => i.total));
        print(top else 0.0);
    } catch (Exception e) {
        e.printStackTrace();
    }
    value sep = '\t';
    print("""Totals for ``names.first``:""" + sep.string);
    value meta = `class Item`;
}
