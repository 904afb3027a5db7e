#!/usr/bin/env bash
# Runs every command example of the README and of the manual page, with the built tool first on PATH as
# `tablira`, in a scratch folder that holds the files of examples/ (at its top and under examples/), and compares
# what each prints (standard output and standard error together) with the lines shown after it; a command must
# end with status 0. Examples are the lines starting "$ " in the README's ```console blocks and between .EX and
# .EE in the manual page. The date and time that open a log line are not compared.
#
#   examples_test.sh TABLIRA SOURCE_DIR
set -uo pipefail
tool=$1
src=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
ln -s "$(realpath "$tool")" "$work/bin/tablira"

# Blocks of example lines, each block closed by a line holding only "%%".
readme_examples() {
  awk '/^```console$/ { inside = 1; next } /^```/ { if (inside) print "%%"; inside = 0; next } inside' "$1"
}
man_examples() {
  awk '/^\.EX/ { inside = 1; next } /^\.EE/ { if (inside) print "%%"; inside = 0; next } inside' "$1" |
    sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\(dq/"/g' -e 's/\\e/\\/g' -e 's/\\&//g'
}
undated() {
  sed -E 's#^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} #<date> #'
}

passed=0
failed=0
# check SOURCE COMMAND EXPECTED: runs COMMAND in a fresh scratch folder and compares its output with EXPECTED.
check() {
  local source=$1 command=$2 expected=$3 run status actual
  run=$(mktemp -d "$work/run.XXXX")
  mkdir -p "$run/examples"
  cp "$src"/examples/* "$run/examples/"
  cp "$src"/examples/* "$run/"
  actual=$(cd "$run" && PATH="$work/bin:$PATH" bash -o pipefail -c "$command" </dev/null 2>&1)
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAILED ($source): \$ $command"
    echo "  ended with status $status; it printed:"
    printf '%s\n' "$actual" | sed 's/^/    /'
    failed=$((failed + 1))
  elif [ "$(printf '%s' "$actual" | undated)" != "$(printf '%s' "$expected" | undated)" ]; then
    echo "FAILED ($source): \$ $command"
    diff <(printf '%s' "$expected" | undated) <(printf '%s\n' "$actual" | undated) | sed 's/^/    /'
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

# run_blocks SOURCE: reads blocks of example lines and checks each command with the lines after it.
run_blocks() {
  local source=$1 line command="" expected="" have=0
  while IFS= read -r line; do
    if [[ $line == '$ '* || $line == "%%" ]]; then
      ((have)) && check "$source" "$command" "$expected"
      have=0
      if [[ $line == '$ '* ]]; then
        command=${line#'$ '}
        expected=""
        have=1
      fi
    elif ((have)); then
      expected+="$line"$'\n'
    fi
  done
}

run_blocks README.md < <(readme_examples "$src/README.md")
run_blocks docs/tablira.1 < <(man_examples "$src/docs/tablira.1")
for source in README.md docs/tablira.1; do
  if ! grep -q '^\$ tablira' "$src/$source"; then
    echo "FAILED: $source shows no example to run"
    failed=$((failed + 1))
  fi
done
# A command shown in a plain code block would escape the checks: the README shows tablira's commands only as
# console examples (the Windows build's tablira.exe aside).
while IFS= read -r line; do
  echo "FAILED: README.md shows a command no test runs (make it a \$ line of a \`\`\`console block): $line"
  failed=$((failed + 1))
done < <(grep -E '^ {4,}(.*\| *)?tablira( |$)' "$src/README.md")
echo "documentation examples: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
