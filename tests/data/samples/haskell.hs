{-# LANGUAGE LambdaCase, NumericUnderscores #-}
{- | Inventory bookkeeping.
   {- Block comments nest. -}
-}
module Shop.Inventory
  ( Item (..)
  , restock
  , report
  ) where

import qualified Data.Map.Strict as Map
import Data.List (sortOn, foldl')
import Control.Monad (forM_, unless)
import Text.Printf (printf)

-- | One line of stock.
data Item = Item
  { itemName  :: String
  , itemPrice :: !Double
  , itemQty   :: Int
  } deriving (Show, Eq)

newtype Inventory = Inventory (Map.Map String Item)

class Priced a where
  price :: a -> Double

instance Priced Item where
  price item = itemPrice item * fromIntegral (itemQty item)

maxStock :: Int
maxStock = 1_000_000

restock :: Int -> Item -> Either String Item
restock n item
  | n <= 0 = Left ("bad amount: " ++ show n)
  | itemQty item + n > maxStock = Left "too much"
  | otherwise = Right item { itemQty = itemQty item + n }

total :: Inventory -> Double
total (Inventory m) = foldl' (\acc i -> acc + price i) 0.0 (Map.elems m)

report :: Inventory -> IO ()
report inv@(Inventory m) = do
  let items = sortOn (negate . price) (Map.elems m)
  forM_ items $ \case
    Item name p q | q > 0 -> printf "%-10s %6.2f x%d\n" name p q
    Item name _ _ -> putStrLn (name <> ": sold out\t\x2717")
  unless (null items) $
    putStrLn $ "total: " ++ show (total inv) ++ [' ', '\n']
  print (0xFF, 0o17, 0b101, 2.5e-3, Nothing :: Maybe Int, 7 `div` 2)

main :: IO ()
main = report . Inventory $ Map.fromList [("apple", Item "apple" 0.5 12)]
