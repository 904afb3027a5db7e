" stock.vim - keeps a small stock list in a buffer
" Maintainer: the inventory team
if exists('g:loaded_stock') || &compatible
  finish
endif
let g:loaded_stock = 1

set nocompatible tabstop=4 shiftwidth=4 expandtab " indentation
setlocal listchars=tab:>-,trail:. fileencoding=utf-8
let s:limit = 1000000
let s:ratio = 2.5e-3
let s:mask = 0xFF
let s:items = {}

" Adds count of name to the stock.
function! s:Add(name, count) abort
  if a:count <= 0
    echoerr "count must be positive: " . a:count
    return
  endif
  let s:items[a:name] = get(s:items, a:name, 0) + a:count
  call s:Report()
endfunction

function! stock#Report() abort range
  let lines = []
  for [name, n] in items(s:items)
    call add(lines, printf("%-10s %8d", name, n))
  endfor
  if empty(lines) | echo 'empty stock, it''s quiet' | return | endif
  call setline(1, sort(lines))
  echo len(lines) .. " items\tin " .. expand('%:t')
endfunction

command! -nargs=+ StockAdd call s:Add(<f-args>)
nnoremap <silent> <leader>s :call stock#Report()<CR>
inoremap <buffer> <C-s> <Esc>:write<CR>

augroup stock
  autocmd!
  autocmd BufWritePre *.stock call stock#Report()
augroup END

let s:pattern = '^\s*\d\+'
if getline('.') =~# s:pattern && $HOME !=# ''
  let @a = matchstr(getline('.'), s:pattern)
endif
let s:msg = $"limit is {s:limit * 2}, mask {s:mask}"
let s:total = s:items->values()
      \ ->reduce({acc, v -> acc + v}, 0)
echo s:msg
let s:help =<< trim END
  :StockAdd {name} {count}
END
