#!/usr/bin/env bb
;; Word statistics over a text file.
(ns demo.words
  (:require [clojure.string :as str]
            [clojure.java.io :as io])
  (:import (java.time Instant)))

(def ^:private stop-words #{"a" "an" "the" "of" "and"})
(defonce counter (atom 0))
(def ratio 3/4)
(def limits {:max 1000, :min 0x10, :scale 1.5M, :big 42N, :radix 2r1010})

(defprotocol Scorer
  (score [this word] "Scores one word."))

(defrecord LengthScorer [weight]
  Scorer
  (score [_ word] (* weight (count word))))

(defn tokenize
  "Splits text into lower-case words."
  [text]
  (->> (str/split text #"[^\p{L}']+")
       (map str/lower-case)
       (remove #(or (str/blank? %) (contains? stop-words %)))))

(defn- top-words [words n]
  (let [freqs (frequencies words)]
    (take n (sort-by (comp - val) freqs))))

(defmacro timed [& body]
  `(let [start# (System/nanoTime)
         result# (do ~@body)]
     (println "took" (/ (- (System/nanoTime) start#) 1e6) "ms")
     result#))

(defn -main [& [path]]
  (swap! counter inc)
  (if-let [f (some-> path io/file)]
    (let [words (tokenize (slurp f))
          scorer (->LengthScorer 2)]
      (doseq [[w c] (timed (top-words words 10))]
        (printf "%-12s %4d %d%n" w c (score scorer w)))
      (when (empty? words)
        (println \space "no words at" (str (Instant/now)) \newline)))
    (binding [*out* *err*]
      (println "usage: words FILE" #_ (debug) @counter nil true))))
