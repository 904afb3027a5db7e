#!/usr/bin/env nim
## Simple inventory with generics and iterators.
#[ Block comments
   #[ can nest ]#
]#
import std/[strutils, tables, strformat]
from math import sqrt

type
  Category* = enum
    food, tool, toy
  Item* = object
    name*: string
    price: float64
    qty: int
    cat: Category
  Inventory = ref object
    items: Table[string, Item]

const
  MaxItems = 1_000
  Mask = 0xFF'u8
  Ratio = 2.5e-1'f32

proc newInventory*(): Inventory =
  result = Inventory(items: initTable[string, Item]())

proc add*(inv: Inventory, item: Item) {.raises: [ValueError].} =
  if inv.items.len >= MaxItems:
    raise newException(ValueError, "inventory full: " & $inv.items.len)
  inv.items[item.name] = item

func total(item: Item): float = item.price * item.qty.float

iterator cheap(inv: Inventory, limit = 10.0): Item =
  for name, it in inv.items.pairs:
    if it.price < limit and it.qty > 0:
      yield it

template debugEcho(msg: string) =
  when defined(debug):
    echo "[debug] ", msg

var inv = newInventory()
inv.add Item(name: "apple", price: 0.5, qty: 12, cat: food)
inv.add(Item(name: "hammer", price: 14.99, qty: 1, cat: tool))
for it in inv.cheap(limit = 5):
  echo fmt"{it.name:<10} {it.total:>8.2f}", '\t', it.cat
let path = r"C:\data\inv.txt"
let notes = """Two items,
one cheap."""
debugEcho "count = " & $inv.items.len & " / " & $MaxItems
discard sqrt(16.0) + Ratio.float * Mask.float
case inv.items.len
of 0: echo "empty"
else: echo "total: ", inv.items.len div 2, " pairs ", 'x', path, notes
