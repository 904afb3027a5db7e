/** Shopping cart: items, totals and a React view. */
open Belt;

type currency =
  | EUR
  | USD;

type item = {
  name: string,
  price: float,
  mutable quantity: int,
};

exception Empty_cart(string);

/* prices are stored in cents /* nested */ internally */
let toCents = (p: float): int => int_of_float(p *. 100.0 +. 0.5);

let rec total = (items: list(item)) =>
  switch (items) {
  | [] => 0
  | [{price, quantity, _}, ...rest] => toCents(price) * quantity + total(rest)
  };

let format = (~currency=EUR, cents) => {
  let symbol =
    switch (currency) {
    | EUR => {js|€|js}
    | USD => "$"
    };
  Printf.sprintf("%s%d.%02d", symbol, cents / 100, cents mod 100);
};

let cheapest = items =>
  items
  |> List.sort((a, b) => compare(a.price, b.price))
  |> List.head;

[@bs.module "./analytics"] external track: (string, 'a) => unit = "track";

module CartView = {
  [@react.component]
  let make = (~items: list(item), ~onClear) => {
    let (open_, setOpen) = React.useState(() => false);
    if (List.length(items) == 0 && !open_) {
      raise(Empty_cart("nothing to show"));
    };
    track("view", {"count": List.length(items), "flag": 0x1F});
    <div className="cart">
      <h2> {React.string(format(total(items)))} </h2>
      <button onClick={_ => {setOpen(_ => true); onClear()}}> {React.string("Clear")} </button>
    </div>;
  };
};
