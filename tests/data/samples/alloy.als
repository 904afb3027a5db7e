module library/loans

open util/ordering[Day] as days

/* A tiny lending library: members borrow books for a number of days,
   and nobody may hold the same book twice. */
abstract sig Person { }
sig Member, Staff extends Person {
  var borrowed: set Book,
  limit: one Int
}
one sig Librarian in Staff { }

sig Book {
  isbn: lone String,
  copies: Int
}
sig Day { }

fact Limits {
  all m: Member | #m.borrowed =< m.limit and m.limit > 0
  all b: Book | b.copies >= 1
  no disj m1, m2: Member | some m1.borrowed & m2.borrowed
}

pred borrow[m: Member, b: Book] {
  b not in m.borrowed                 -- precondition
  #m.borrowed < m.limit
  m.borrowed' = m.borrowed + b        // effect in the next state
}

fun holders[b: Book]: set Member {
  { m: Member | b in m.borrowed }
}

assert NoDoubleLoan {
  always all b: Book | lone holders[b]
}

check NoDoubleLoan for 4 but 6 Int, exactly 2 Book
run borrow for 3 expect 1
