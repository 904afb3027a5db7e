(* Binary search trees with a signature and a functor.
   (* comments nest *) *)
signature ORDERED =
sig
  type t
  val compare : t * t -> order
end

signature SET =
sig
  type elem
  type set
  val empty : set
  val insert : elem * set -> set
  val member : elem * set -> bool
  val toList : set -> elem list
end

functor TreeSet (O : ORDERED) :> SET where type elem = O.t =
struct
  type elem = O.t
  datatype 'a tree = Leaf | Node of 'a tree * 'a * 'a tree
  type set = elem tree

  exception Duplicate of string

  val empty = Leaf

  fun insert (x, Leaf) = Node (Leaf, x, Leaf)
    | insert (x, t as Node (l, y, r)) =
        case O.compare (x, y) of
            LESS => Node (insert (x, l), y, r)
          | GREATER => Node (l, y, insert (x, r))
          | EQUAL => t

  fun member (_, Leaf) = false
    | member (x, Node (l, y, r)) =
        (case O.compare (x, y) of
             EQUAL => true
           | LESS => member (x, l)
           | GREATER => member (x, r))

  fun toList t =
    let
      fun walk (Leaf, acc) = acc
        | walk (Node (l, y, r), acc) = walk (l, y :: walk (r, acc))
    in
      walk (t, nil)
    end
end

structure IntSet = TreeSet (struct type t = int val compare = Int.compare end)

val s = foldl IntSet.insert IntSet.empty [5, 3, ~8, 0x1F, 3]
val () = print ("members: " ^ String.concatWith ", " (map Int.toString (IntSet.toList s)) ^ "\n")
val avg = real (length (IntSet.toList s)) / 2.5e0
val first = #1 (1, #"a")
