#!/usr/bin/env bash
# Completes command lines with the generated completion script of one shell, as a user pressing Tab would, and
# checks the candidates: option names, file names for -file, PNG files and folders for -out, and for -lang every
# name and alias of the registry (the set docgen lists, exactly, where the shell can list it whole). Exits 77
# (skipped) when the shell is not installed; scripts/test.sh installs bash, zsh and fish.
#
#   completion_test.sh bash|zsh|fish COMPLETIONS_DIR DOCGEN
set -uo pipefail
shell=$1
dir=$(realpath "$2")
docgen=$(realpath "$3")
if ! command -v "$shell" >/dev/null; then
  echo "skipped: $shell is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir notes
touch hello.go card.png notes/old.png

# candidates LINE: the candidates the shell offers at the end of LINE, one a line, without quoting backslashes,
# an "--option=" in front (fish repeats it) and trailing slashes.
candidates() {
  case $shell in
    bash)
      bash --norc --noprofile -c '
        source "$1"
        # words split at spaces that are not escaped, escapes kept, as bash gives them
        line=${2//\\ /$'"'"'\x01'"'"'}
        read -ra COMP_WORDS <<<"$line"
        COMP_WORDS=("${COMP_WORDS[@]//$'"'"'\x01'"'"'/\\ }")
        [[ $line == *" " ]] && COMP_WORDS+=("")
        # bash splits words at "=" too
        words=()
        for w in "${COMP_WORDS[@]}"; do
          while [[ $w == *=* ]]; do words+=("${w%%=*}" "="); w=${w#*=}; done
          words+=("$w")
        done
        [[ ${words[-1]} == "" && ${words[-2]} == "=" && $2 != *" " ]] && unset "words[-1]"
        COMP_WORDS=("${words[@]}")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$2 COMP_POINT=${#2}
        _tablira tablira "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$dir/tablira" "$1"
      ;;
    fish)
      fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$dir/tablira.fish" "$1" | cut -f1 |
        sed -E 's/^--?[a-z]+=//'
      ;;
    zsh)
      zsh -f -c '
        zmodload zsh/zpty
        zpty z zsh -f -i
        zpty -w z "PS1=\"%% \"; fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -D;"\
" zstyle \":completion:*\" list-prompt \"\"; LISTMAX=0; print READY-\$((6*7))"
        # compinit may take many seconds on a loaded machine; a line typed before the prompt is lost.
        out=""
        for i in {1..600}; do
          zpty -r -t z chunk && out+=$chunk || sleep 0.1
          [[ $out == *READY-42* ]] && break
        done
        zpty -w -n z "$2"$'"'"'\C-d'"'"'
        # The listing is done when the output has gone quiet after it began (after its first line end); a loaded
        # machine may take seconds to begin it.
        out="" idle=0 waited=0
        while (( idle < 10 && waited < 300 )); do
          if zpty -r -t z chunk; then
            out+=$chunk idle=0
          else
            sleep 0.1
            (( waited++ ))
            [[ ${out//[^$'"'"'\n'"'"']/} == ?* ]] && (( idle++ ))
          fi
        done
        zpty -d z
        print -r -- "$out"' _ "$dir" "$1" |
        sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\r//g' | sed -n '2,$p' | sed -E 's/  +/\n/g' |
        sed -E -e 's/tablira .*$//' -e 's/^ +| +$//g' | grep -v '^$'
      ;;
  esac | sed -e 's/\\//g' -e 's#/$##'
}

failed=0
passed=0
# expect LINE PRESENT... [-- ABSENT...]
expect() {
  local line=$1 word absent=0 got
  shift
  got=$(candidates "$line")
  for word in "$@"; do
    if [ "$word" = -- ]; then
      absent=1
    elif ((absent)) && grep -qxF -- "$word" <<<"$got"; then
      echo "FAILED: '$line<Tab>' offers $word"
      failed=$((failed + 1))
    elif ! ((absent)) && ! grep -qxF -e "$word" -e "${word##*/}" <<<"$got"; then # zsh lists a folder's files by name
      echo "FAILED: '$line<Tab>' does not offer $word; it offers:"
      head -n 20 <<<"$got" | sed 's/^/    /'
      failed=$((failed + 1))
    else
      passed=$((passed + 1))
    fi
  done
}

expect "tablira -lang py" python python3 py -- ruby
expect "tablira --lang=ru" ruby rust -- python
expect "tablira -l cap" "cap'n proto" capnp
expect "tablira -lang protocol\\ buffer\\ " "protocol buffer text format" -- "protocol buffer"
expect "tablira -title Demo -lang go" go "go html template" -- python
expect "tablira -" -code -c -file -f -title -t -lang -l -out -o -output
expect "tablira --ou" --out --output -- --lang
expect "tablira -code x -la" -lang
expect "tablira -out " card.png notes -- hello.go
expect "tablira -o notes/" notes/old.png
expect "tablira -title Demo -file " hello.go card.png notes

# Every name and alias of the registry, and nothing else, where the shell lists candidates one a line.
if [ "$shell" != zsh ]; then
  if diff <("$docgen" words | sort) <(candidates "tablira -lang " | sort) >"$work/diff"; then
    passed=$((passed + 1))
  else
    echo "FAILED: 'tablira -lang <Tab>' differs from the registry's names:"
    head -n 20 "$work/diff"
    failed=$((failed + 1))
  fi
fi
echo "$shell completion: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
