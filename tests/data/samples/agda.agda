{-# OPTIONS --safe --without-K #-}
------------------------------------------------------------------------
-- Length-indexed vectors and a few lemmas about them
------------------------------------------------------------------------
module Vectors where

open import Data.Nat using (ℕ; zero; suc; _+_)
open import Relation.Binary.PropositionalEquality as Eq
  using (_≡_; refl; cong)
open Eq.≡-Reasoning

infixr 5 _∷_

data Vec {a} (A : Set a) : ℕ → Set a where
  []  : Vec A zero
  _∷_ : ∀ {n} (x : A) (xs : Vec A n) → Vec A (suc n)

private
  variable
    A B : Set
    m n : ℕ

{- A block comment {- nested once -} still closes here -}
head : Vec A (suc n) → A
head (x ∷ _) = x

map : (A → B) → Vec A n → Vec B n
map f []       = []
map f (x ∷ xs) = f x ∷ map f xs

_++_ : Vec A m → Vec A n → Vec A (m + n)
[]       ++ ys = ys
(x ∷ xs) ++ ys = x ∷ (xs ++ ys)

record Named (A : Set) : Set where
  constructor named
  field
    label : String
    value : A

greeting : String
greeting = "hello,\tworld\n"

map-id : (xs : Vec A n) → map (λ x → x) xs ≡ xs
map-id []       = refl
map-id (x ∷ xs) = cong (x ∷_) (map-id xs)

answer : ℕ
answer = 42 + {! fill me in !}

postulate
  String : Set
  char   : Char → 'a' ≡ 'a'
