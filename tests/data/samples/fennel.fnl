;; inventory.fnl -- a tiny stock ledger for a LÖVE game shop
(local json (require :json))
(local {: format : rep} string)

(var total-sales 0)
(local max-stock 0xFF)

(fn make-item [name price ?qty]
  "Create an item table; quantity defaults to zero."
  {: name : price :qty (or ?qty 0) :tags []})

(fn restock! [item n]
  (set item.qty (math.min max-stock (+ item.qty n)))
  item)

(fn sell! [item n]
  (if (< item.qty n)
      (values nil (format "only %d %s left" item.qty item.name))
      (do
        (set item.qty (- item.qty n))
        (set total-sales (+ total-sales (* n item.price)))
        item)))

(λ value-of [items]
  (accumulate [sum 0 _ item (ipairs items)]
    (+ sum (* item.qty item.price))))

(local shop [(make-item "potion" 2.5 10)
             (make-item "sword" 40)
             (make-item "arrow" 0.25 200)])

(restock! (. shop 2) 3)

(each [i item (ipairs shop)]
  (match (sell! item 5)
    (nil msg) (print (.. "cannot sell: " msg))
    sold (print (format "%d. sold %s, %d left" i sold.name sold.qty))))

(let [names (icollect [_ item (ipairs shop)]
              (when (> item.qty 0) (item.name:upper)))
      low (collect [_ item (ipairs shop)]
            (if (< item.qty 5) (values item.name true)))]
  (print (table.concat names ", ") (json.encode low)))

(macro with-timing [label ...]
  `(let [start# (os.clock)
         result# (do ,...)]
     (print ,label (- (os.clock) start#))
     result#))

(with-timing "value" (print (value-of shop) (rep "-" 3) 1e3))
(-> shop (. 1) (. :name) (print))
(print (?. shop 1 :tags 1) #(+ $1 $2) total-sales)
