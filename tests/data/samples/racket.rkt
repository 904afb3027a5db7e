#lang racket/base
;; Word frequencies of a text file, printed as a small table.
(require racket/string
         racket/list
         (only-in racket/file file->string))
(provide count-words top-words)

#| The tokenizer splits on anything that is not a letter;
   #| nested block comments are fine |# apostrophes are kept. |#

(define stop-words '("the" "a" "an" "and" "of" "to" "in"))
(define min-length 2)

(struct entry (word count) #:transparent)

;; count-words : string -> (hash string integer)
(define (count-words text)
  (for/fold ([counts (hash)])
            ([w (in-list (string-split (string-downcase text) #px"[^a-z']+"))]
             #:when (>= (string-length w) min-length)
             #:unless (member w stop-words))
    (hash-update counts w add1 0)))

(define (top-words counts [n 10])
  (take (sort (for/list ([(w c) (in-hash counts)]) (entry w c))
              > #:key entry-count)
        (min n (hash-count counts))))

(define (print-table entries)
  (for ([e (in-list entries)] [i (in-naturals 1)])
    (printf "~a. ~a~a ~a\n" i (entry-word e)
            (make-string (max 1 (- 16 (string-length (entry-word e)))) #\space)
            (entry-count e))))

(module+ main
  (define path (vector-ref (current-command-line-arguments) 0))
  (with-handlers ([exn:fail:filesystem?
                   (λ (e) (eprintf "cannot read ~s: ~a\n" path (exn-message e)) (exit 1))])
    (print-table (top-words (count-words (file->string path)) 15)))
  (when (regexp-match? #rx"\\.txt$" path)
    (displayln `(ratio ,(exact->inexact 2/3) ,@(list 1.5e3 #xFF -inf.0) #t #f))))
