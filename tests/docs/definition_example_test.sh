#!/usr/bin/env bash
# Loads the example definition of docs/adding-a-language.md beside the program's own definitions with
# `tokendump --defs`, as the page tells a contributor to, and checks that it tokenises a small file cleanly, owns
# its file names, and gives the token stream the page shows.
#
#   definition_example_test.sh TOKENDUMP SOURCE_DIR
set -euo pipefail
tokendump=$1
src=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/embedded" "$work/builtin"
cp "$src"/src/lexers/embedded/*.xml "$work/embedded/"
cp "$src"/src/lexers/builtin/*.xml "$work/builtin/"
page=$src/docs/adding-a-language.md
awk '/^```xml$/ { inside = 1; next } /^```/ { inside = 0 } inside' "$page" >"$work/embedded/dotenv.xml"

cat >"$work/sample.env" <<'SAMPLE'
# Database
export DB_HOST=localhost
DB_URL="postgres://app:${DB_PASS}@$DB_HOST/app\n"
GREETING='hola, mundo'  # single quotes keep $ as it is
SAMPLE
status=0
"$tokendump" --defs "$work/embedded" --check dotenv "$work/sample.env" || status=1
for name in .env app.env DOTENV; do
  which=$("$tokendump" --defs "$work/embedded" --which "$name")
  if [ "$which" != Dotenv ]; then
    echo "--which $name gives $which, not Dotenv"
    status=1
  fi
done
# The stream the page shows, indented by four spaces after the line that introduces it.
shown=$(awk '/^A token stream reads like this/ { inside = 1; next } inside && /^    / { print substr($0, 5); next }
             inside && NF { exit }' "$page")
actual=$(printf 'export DB_HOST=localhost\n' | "$tokendump" --defs "$work/embedded" dotenv | head -n 5)
if [ -z "$shown" ] || [ "$shown" != "$actual" ]; then
  echo "the page's token stream differs from tokendump's:"
  diff <(printf '%s\n' "$shown") <(printf '%s\n' "$actual") || true
  status=1
fi
exit $status
