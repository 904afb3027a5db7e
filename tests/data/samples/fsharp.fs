/// Order processing with discriminated unions and computation expressions.
module Shop.Orders

open System
open System.Collections.Generic

(* Prices are kept in cents.
   (* Nested comments work too. *) *)

#nowarn "40"
type Category =
    | Food
    | Tool of weight: float
    | Toy of name: string

[<Struct>]
type Line = { Sku: string; Qty: int; Cents: int64 }

type Order(id: Guid, lines: Line list) =
    let mutable paid = false
    member this.Id = id
    member this.Total = lines |> List.sumBy (fun l -> int64 l.Qty * l.Cents)
    member _.Pay() = paid <- true
    override this.ToString() = $"Order {this.Id} ({List.length lines} lines, paid={paid})"

exception OutOfStock of string

let maxQty = 1_000
let mask = 0xFFuy &&& 0b1010uy
let taxRate = 1.9e-1
let discount = 0.05m

let rec describe category =
    match category with
    | Food -> "food"
    | Tool w when w > 10.0 -> sprintf "heavy tool (%.1f kg)" w
    | Tool _ -> "tool"
    | Toy n -> @"toy ""named"" " + n

let validate (line: Line) : Result<Line, string> =
    if line.Qty <= 0 then Error "empty line"
    elif line.Qty > maxQty then raise (OutOfStock line.Sku)
    else Ok line

let summarise (orders: seq<Order>) = async {
    let! total = async { return orders |> Seq.sumBy (fun o -> o.Total) }
    let byDay = Dictionary<DateTime, int>()
    byDay.[DateTime.Today] <- Seq.length orders
    return total, byDay.Count
}

[<EntryPoint>]
let main argv =
    let order = Order(Guid.NewGuid(), [ { Sku = "A-1"; Qty = 2; Cents = 250L } ])
    order.Pay()
    printfn "%s -> %d cents, %c, %A" (string order) order.Total 'x' (validate { Sku = "B"; Qty = 0; Cents = 0L })
    let total, days = summarise [ order ] |> Async.RunSynchronously
    printfn $"""total {total:N0} over {days} day(s) {describe (Toy "kite")} {mask} {taxRate * 2.0}"""
    ignore (( * ) 3 4, discount)
    0
