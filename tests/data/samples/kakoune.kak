# ~/.config/kak/kakrc
colorscheme gruvbox-dark
set-option global tabstop 4
set-option global indentwidth 4
set-option global scrolloff 3,5
set-option global ui_options terminal_assistant=none

add-highlighter global/ number-lines -relative -hlcursor
add-highlighter global/ show-matching
add-highlighter global/trailing regex '\h+$' 0:Error

declare-option -docstring %{
    Command used by :format-buffer when the filetype sets none.
} str fallback_formatter "fmt -w 80"

declare-user-mode git

map global normal <c-p> ': fzf-files<ret>' -docstring 'find a file'
map global user g ': enter-user-mode git<ret>' -docstring "git mode"
map global git b ': git blame<ret>' -docstring 'blame'
map global insert <a-;> '<esc>:'

define-command -params 0..1 -docstring 'trim trailing whitespace' trim-whitespace %{
    evaluate-commands -draft -itersel %{
        try %{ execute-keys '%s\h+$<ret>d' }
    }
    echo -markup "{Information}trimmed %val{bufname}"
}

define-command -hidden fzf-files %{
    evaluate-commands %sh{
        file=$(git ls-files 2>/dev/null | fzf --height 40%) || exit 0
        if [ -n "$file" ]; then
            printf 'edit %s\n' "$file"
        fi
    }
}

hook global WinSetOption filetype=(c|cpp) %{
    set-option window formatcmd 'clang-format'
    hook -group cfmt window BufWritePre .* format-buffer
    hook -once -always window WinSetOption filetype=.* %{ remove-hooks window cfmt }
}

hook global BufCreate .*\.jungle %{ set-option buffer filetype ini }
face global Comment rgb:928374+i
