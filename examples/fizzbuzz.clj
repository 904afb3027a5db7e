(ns examples.fizzbuzz
  (:require [clojure.string :as str]))

(defn fizzbuzz
  "The word for n: Fizz, Buzz, FizzBuzz or the number itself."
  [n]
  (cond-> nil
    (zero? (mod n 3)) (str "Fizz")
    (zero? (mod n 5)) (str "Buzz")
    :always           (or (str n))))

(println (str/join " " (map fizzbuzz (range 1 16))))
