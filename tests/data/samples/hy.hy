#!/usr/bin/env hy
;; Fetch a JSON feed and print the newest entries, with retries.
(import json
        time
        urllib.request [urlopen]
        collections [Counter])
(require hyrule [-> unless])

(setv FEED-URL "https://example.org/feed.json"
      MAX-RETRIES 3
      BACKOFF 1.5e0)

(defclass Entry []
  "One item of the feed."
  (defn __init__ [self title tags [score 0]]
    (setv self.title title
          self.tags tags
          self.score score))

  (defn __repr__ [self]
    f"<Entry {self.title !r} score={self.score}>"))

(defn fetch [url * [retries MAX-RETRIES]]
  "Return the parsed feed, retrying with a growing delay."
  (for [attempt (range 1 (+ retries 1))]
    (try
      (with [resp (urlopen url :timeout 10)]
        (return (json.loads (.decode (.read resp) "utf-8"))))
      (except [e [OSError ValueError]]
        (print f"attempt {attempt} failed: {e}")
        (time.sleep (** BACKOFF attempt)))))
  (raise (RuntimeError #[[feed unreachable after "all" retries]])))

(defn tag-counts [entries]
  (Counter (lfor e entries t e.tags t)))

(defn main []
  (setv data (fetch FEED-URL)
        entries (lfor item (get data "items")
                      :if (not (is (.get item "title") None))
                      (Entry (get item "title") (.get item "tags" []) (.get item "score" 0))))
  (unless entries
    (print "nothing new")
    (return 1))
  (for [e (cut (sorted entries :key (fn [e] (- e.score)) :reverse False) 5)]
    (print (.format "{:>5}  {}" e.score e.title)))
  (print (-> (tag-counts entries) (.most_common 3)))
  #_(print "debug" entries)
  (when (> (len entries) 0x10) (print "busy day"))
  0)

(when (= __name__ "__main__")
  (import sys)
  (sys.exit (main)))
