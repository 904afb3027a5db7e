;;;; inventory.lisp -- a small stock ledger with CLOS
#| The ledger keeps items in a hash table.
   #| Block comments nest. |# |#

(defpackage :inventory
  (:use :common-lisp)
  (:export #:item #:add-item #:report))

(in-package :inventory)

(defparameter *ledger* (make-hash-table :test #'equal)
  "Items by name.")
(defconstant +max-stock+ 10000)

(defclass item ()
  ((name  :initarg :name  :reader item-name)
   (count :initarg :count :accessor item-count :initform 0)
   (price :initarg :price :accessor item-price :type (real 0))))

(defgeneric value-of (thing)
  (:documentation "Total value held of THING."))

(defmethod value-of ((it item))
  (* (item-count it) (item-price it)))

(defun add-item (name count price &key (notify t) &aux (key (string-downcase name)))
  "Add COUNT units of NAME at PRICE; returns the item."
  (check-type count (integer 0 *))
  (let ((it (or (gethash key *ledger*)
                (setf (gethash key *ledger*)
                      (make-instance 'item :name key :price price)))))
    (incf (item-count it) (min count +max-stock+))
    (when notify
      (format t "~&Added ~D x ~A at ~,2F~%" count key price))
    it))

(defmacro with-item ((var name) &body body)
  `(let ((,var (gethash (string-downcase ,name) *ledger*)))
     (when ,var ,@body)))

(defun report (&optional (stream *standard-output*))
  (loop for it being the hash-values of *ledger*
        sum (value-of it) into total
        do (format stream "~20A ~5D~%" (item-name it) (item-count it))
        finally (return total)))

#+sbcl (declaim (optimize (speed 2) (safety 1)))
#-(or sbcl ccl) (warn "Untested implementation")

(add-item "Bolt" 1200 0.05)
(add-item "Nut" #x1F 1/4 :notify nil)
(with-item (b "bolt") (print (list (item-count b) #\Space 1.5d0 :done)))
