;;; Bank accounts with closures and records (R7RS).
(define-library (bank accounts)
  (export make-account deposit! balance)
  (import (scheme base) (scheme write)))

#| A simple ledger.
   #| Block comments nest. |# |#

(define-record-type account
  (make-account owner balance)
  account?
  (owner account-owner)
  (balance account-balance set-account-balance!))

(define interest-rate 3/100)
(define overdraft-limit -250.0)

(define (deposit! acct amount)
  (when (<= amount 0)
    (error "deposit must be positive:" amount))
  (set-account-balance! acct (+ (account-balance acct) amount))
  acct)

(define (apply-interest acct)
  (let* ((b (account-balance acct))
         (gain (* b interest-rate)))
    (if (positive? b)
        (set-account-balance! acct (+ b gain))
        #f)))

(define (summary accounts)
  (for-each
   (lambda (a)
     (display (account-owner a))
     (display #\tab)
     (write (exact->inexact (account-balance a)))
     (newline))
   accounts))

(define accounts
  (map (lambda (name) (make-account name 100))
       '("alice" "bob" "carol\tbank")))

(let loop ((i 0))
  (unless (= i 3)
    (deposit! (list-ref accounts i) (expt 2 i))
    (loop (+ i 1))))

#;(debug accounts)
(summary accounts)
(display `(total ,(apply + (map account-balance accounts)) #x1F #b101))
