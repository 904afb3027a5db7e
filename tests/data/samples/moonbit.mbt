/// A binary search tree keyed by integers.
enum Tree[V] {
  Leaf
  Node(Tree[V], Int, V, Tree[V])
} derive(Show, Eq)

pub struct Stats {
  mut count : Int
  total : Int64
  ratio : Double
} derive(Show)

pub suberror TreeError {
  MissingKey(Int)
}

fn Tree::insert[V](self : Tree[V], key : Int, value : V) -> Tree[V] {
  match self {
    Leaf => Node(Leaf, key, value, Leaf)
    Node(l, k, v, r) =>
      if key < k {
        Node(l.insert(key, value), k, v, r)
      } else if key > k {
        Node(l, k, v, r.insert(key, value))
      } else {
        Node(l, k, value, r)
      }
  }
}

fn Tree::find[V](self : Tree[V], key : Int) -> V raise TreeError {
  loop self {
    Leaf => raise MissingKey(key)
    Node(l, k, v, r) =>
      if key == k { break v } else if key < k { continue l } else { continue r }
  }
}

fn summarize(values : Array[Int], ~scale : Double = 1.0) -> Stats {
  let stats = { count: 0, total: 0L, ratio: scale }
  for v in values {
    stats.count += 1
  }
  let sum = values.fold(init=0, fn(acc, x) { acc + x })
  { ..stats, total: sum.to_int64() }
}

fn main {
  let tree = [5, 3, 8, 0x1F].fold(init=Leaf, fn(t, k) { t.insert(k, "v\{k}") })
  let big = 12345678901234567890N
  let text =
    #| raw line with "quotes"
    $| interpolated \{big}
  println("found: \{try! tree.find(8)}, text: \{text}")
  summarize([1, 2, 3], scale=2.5) |> inspect(content="...")
}

test "find missing key" {
  let t : Tree[String] = Leaf
  assert_true(t.find(1) is Err(_))
}
