(** Stock keeping with a functor and a map.
    (* nested comments are fine *) *)
open Printf

module StringMap = Map.Make (String)

type category = Food | Tool | Toy of string
type 'a priced = { item : 'a; price : float; mutable qty : int }
[@@deriving show]

exception Out_of_stock of string

module type STORE = sig
  type t
  val empty : t
  val add : string -> float priced -> t -> t
end

module Store : STORE with type t = float priced StringMap.t = struct
  type t = float priced StringMap.t
  let empty = StringMap.empty
  let add name entry store = StringMap.add name entry store
end

let max_items = 1_000
let mask = 0xFF land 0o17 lor 0b1010
let tax_rate = 1.9e-1

let rec total ?(discount = 0.0) = function
  | [] -> 0.0
  | { price; qty; _ } :: rest ->
      (price *. float_of_int qty *. (1.0 -. discount)) +. total ~discount rest

let describe = function
  | Food -> "food"
  | Tool -> "tool"
  | Toy name when String.length name > 0 -> sprintf "toy '%s'" name
  | Toy _ -> {|toy "unnamed"|}

let take entry n =
  if entry.qty < n then raise (Out_of_stock (string_of_int n))
  else entry.qty <- entry.qty - n

let () =
  let apples = { item = 0.5; price = 0.5; qty = 12 } in
  let store = Store.add "apple" apples Store.empty in
  ignore store;
  (try take apples 20 with Out_of_stock n -> eprintf "cannot take %s\n" n);
  let items = [ apples; { apples with qty = 3 } ] in
  List.iter (fun e -> printf "%-8s %6.2f x%d\t%c\n" (describe Food) e.price e.qty 'x') items;
  printf "total: %.2f (%d, %d, %.3f) %s\n" (total ~discount:0.1 items) max_items mask tax_rate
    (describe (Toy "kite"))
