#!/usr/bin/env janet
# A tiny key-value store with a text protocol over stdin.

(import spork/json :as json)

(def- commands
  "The commands the store understands."
  {:get "get KEY" :set "set KEY VALUE" :del "del KEY" :dump "dump"})

(var store @{})
(def max-keys 1_000)

(defn- parse-line
  "Split a line into a command keyword and its arguments."
  [line]
  (def fields (string/split " " (string/trim line)))
  [(keyword (first fields)) (slice fields 1)])

(defn handle [cmd args]
  (case cmd
    :get (get store (first args) "(nil)")
    :set (do
           (when (>= (length store) max-keys)
             (error "store is full"))
           (put store (first args) (string/join (slice args 1) " "))
           "OK")
    :del (do (put store (first args) nil) "OK")
    :dump (json/encode store)
    (string/format "unknown command %q; try one of %j" cmd (values commands))))

(defn main [& argv]
  (def banner ``
    kv -- a tiny key-value store
    Type a command per line, EOF to quit.
    ``)
  (print banner)
  (var n 0)
  (loop [line :iterate (file/read stdin :line)
         :let [[cmd args] (parse-line line)]
         :unless (empty? args)]
    (++ n)
    (try
      (print (handle cmd args))
      ([err fib] (eprintf "error: %s" err))))
  (def stats @[n (length store) 0x10 2r1010 1.5e3])
  (each [k v] (pairs store)
    (printf "%s = %s" k v))
  (pp (map |(* $ 2) stats)))
