module Main where

-- | The primes, by trial division over the primes found so far.
primes :: [Int]
primes = 2 : filter isPrime [3, 5 ..]
  where
    isPrime n = all (\p -> n `mod` p /= 0) (takeWhile (\p -> p * p <= n) primes)

main :: IO ()
main = print (take 10 primes) -- [2,3,5,7,11,13,17,19,23,29]
