//// Inventory tracking for a small shop.

import gleam/dict.{type Dict}
import gleam/int
import gleam/io
import gleam/list
import gleam/result

/// An item on the shelf.
pub type Item {
  Item(name: String, price_cents: Int, stock: Int)
}

pub opaque type Inventory {
  Inventory(items: Dict(String, Item))
}

pub type StockError {
  OutOfStock(name: String)
  UnknownItem(String)
}

const vat_rate = 0.2

const max_stock = 10_000

@external(erlang, "os", "system_time")
fn now() -> Int

pub fn new() -> Inventory {
  Inventory(items: dict.new())
}

pub fn take(inventory: Inventory, name: String) -> Result(Inventory, StockError) {
  use item <- result.try(
    dict.get(inventory.items, name)
    |> result.replace_error(UnknownItem(name)),
  )
  case item.stock {
    0 -> Error(OutOfStock(name))
    n if n > max_stock -> panic as "stock overflow"
    n -> Ok(Inventory(dict.insert(inventory.items, name, Item(..item, stock: n - 1))))
  }
}

pub fn gross(item: Item) -> Float {
  int.to_float(item.price_cents) *. { 1.0 +. vat_rate } /. 100.0
}

pub fn main() {
  let header = <<0xCA, 0xFE, 2:size(16)>>
  let _unused = now()
  let names =
    [Item("tea", 450, 3), Item("mug", 1200, 0)]
    |> list.filter(fn(i) { i.stock > 0 })
    |> list.map(fn(i) { i.name <> " (" <> int.to_string(i.stock) <> ")\n" })
  io.debug(header)
  io.println("In stock:\t" <> names |> list.fold("", fn(acc, s) { acc <> s }))
}
