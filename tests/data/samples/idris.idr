||| Length-indexed vectors and a safe lookup, Idris 2.
module Data.SafeVect

import Data.Fin
import public Data.Nat

%default total

||| A list that knows its length.
public export
data Vect : Nat -> Type -> Type where
  Nil  : Vect Z a
  (::) : (x : a) -> (xs : Vect k a) -> Vect (S k) a

%name Vect xs, ys
export
length : Vect n a -> Nat
length [] = 0
length (_ :: xs) = 1 + length xs

||| Indexing can never go out of bounds.
index : Fin n -> Vect n a -> a
index FZ     (x :: _)  = x
index (FS i) (_ :: xs) = index i xs

zipWith : (a -> b -> c) -> Vect n a -> Vect n b -> Vect n c
zipWith f [] [] = []
zipWith f (x :: xs) (y :: ys) = f x y :: zipWith f xs ys
{- Appending adds the lengths; the type checker
   proves it for us. {- nested comments work -} -}
(++) : Vect m a -> Vect n a -> Vect (m + n) a
[] ++ ys = ys
(x :: xs) ++ ys = x :: (xs ++ ys)

public export
record Account where
  constructor MkAccount
  owner   : String
  balance : Double

interface Describe t where
  describe : t -> String

Describe Account where
  describe acc = "\{acc.owner}: " ++ show acc.balance ++ "\n"

deposit : Double -> Account -> Either String Account
deposit amt acc =
  if amt <= 0.0
     then Left "amount must be positive"
     else Right ({ balance $= (+ amt) } acc)

main : IO ()
main = do
  let acc = MkAccount "ada" 1.5e2
  case deposit 25 acc of
    Left err => putStrLn ("error: " ++ err)
    Right a  => putStrLn (describe a)
  printLn (index 1 [10, 0x14, 'c' `seq` 30])
  ?todo_report
