/-!
# Binary trees
Small utilities over binary trees, with a few proofs.
-/
import Std.Data.HashMap
open Nat (succ)

namespace Tree

/-- A binary tree holding values of type `α`. -/
inductive BTree (α : Type u) where
  | leaf : BTree α
  | node : BTree α → α → BTree α → BTree α
  deriving Repr, BEq

variable {α : Type u}

/-- Number of nodes. -/
@[simp] def size : BTree α → Nat
  | .leaf => 0
  | .node l _ r => size l + 1 + size r

def insert [Ord α] (x : α) : BTree α → BTree α
  | .leaf => .node .leaf x .leaf
  | t@(.node l y r) =>
    match compare x y with
    | .lt => .node (insert x l) y r
    | .gt => .node l y (insert x r)
    | .eq => t

theorem size_nonneg (t : BTree α) : 0 ≤ size t := by
  cases t <;> simp [size]

structure Config where
  depth : Nat := 0x10
  ratio : Float := 2.5e-3
  name  : String := "tree\t{default}"
  deriving Repr

def describe (c : Config) : IO Unit := do
  let mut total := 0
  for i in [0:c.depth] do
    total := total + i
  IO.println s!"depth {c.depth}, total {total * 2}, char {'λ'}"
  if total > 100 then
    throw <| IO.userError r#"too "deep""#
  -- a line comment
  return ()

#eval describe { depth := 4 }
#check @size_nonneg

end Tree
