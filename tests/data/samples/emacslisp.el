;;; todo-count.el --- Count TODO markers in the current buffer  -*- lexical-binding: t; -*-

;;; Commentary:
;; Shows the number of TODO/FIXME markers in the mode line.

;;; Code:

(require 'cl-lib)

(defgroup todo-count nil
  "Count TODO markers."
  :group 'convenience
  :prefix "todo-count-")

(defcustom todo-count-keywords '("TODO" "FIXME" "XXX")
  "Markers that are counted."
  :type '(repeat string))

(defvar-local todo-count--cache nil
  "Last count for this buffer, or nil.")

(defconst todo-count--max 999)

(defun todo-count--regexp ()
  "Return a regexp matching any of `todo-count-keywords'."
  (concat "\\<" (regexp-opt todo-count-keywords t) ":?"))

(defun todo-count-buffer (&optional buffer)
  "Count markers in BUFFER (default: the current one)."
  (interactive)
  (with-current-buffer (or buffer (current-buffer))
    (save-excursion
      (goto-char (point-min))
      (let ((n 0)
            (case-fold-search nil))
        (while (and (< n todo-count--max)
                    (re-search-forward (todo-count--regexp) nil t))
          (cl-incf n))
        (setq todo-count--cache n)
        (when (called-interactively-p 'interactive)
          (message "%d marker%s in %s" n (if (= n 1) "" "s") (buffer-name)))
        n))))

;;;###autoload
(define-minor-mode todo-count-mode
  "Show the TODO count in the mode line."
  :lighter (:eval (format " TODO:%d" (or todo-count--cache 0)))
  (if todo-count-mode
      (add-hook 'after-save-hook #'todo-count-buffer nil t)
    (remove-hook 'after-save-hook #'todo-count-buffer t)))

(define-key global-map (kbd "C-c t") #'todo-count-buffer)
(defvar todo-count-separator ?\s)
(pcase-dolist (`(,key . ,value) '((a . 1) (b . #x10) (c . 2.5e3)))
  (put key 'todo-count-weight value))

(provide 'todo-count)
;;; todo-count.el ends here
