#!/usr/bin/env bash
# Formats the manual page as `man` shows it and checks it: no warning from the formatter, the sections a reader
# looks for, every option with the description the tool itself lists (so the page follows the tool), and the
# project's version in its footer. Exits 77 (skipped) without man-db; scripts/test.sh installs it.
#
#   manpage_test.sh TABLIRA SOURCE_DIR VERSION
set -uo pipefail
tool=$1
page=$2/docs/tablira.1
version=$3
if ! command -v man >/dev/null; then
  echo "skipped: man is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# Wide lines, so that no sentence is broken or hyphenated.
LC_ALL=C.UTF-8 MANWIDTH=1000 man --warnings=w -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
if [ -s "$work/warnings.txt" ] || [ ! -s "$work/page.txt" ]; then
  echo "FAILED: the page does not format cleanly:"
  cat "$work/warnings.txt"
  failed=1
fi
text=$(tr -s ' \n' ' ' <"$work/page.txt")
grep -q "^\.TH TABLIRA 1 [0-9-]* \"tablira $version\"" "$page" || {
  echo "FAILED: the page's .TH line does not name tablira $version"
  failed=1
}
for section in NOMBRE SINOPSIS DESCRIPCIÓN OPCIONES "ORIGEN DEL CÓDIGO" "TÍTULO Y LENGUAJE" "VALORES POR OMISIÓN" \
  MENSAJES "ESTADO DE SALIDA" LÍMITES EJEMPLOS LENGUAJES; do
  grep -qx "$section" "$work/page.txt" || {
    echo "FAILED: no section $section"
    failed=1
  }
done
# The tool's option listing: "  -NAME string" and then a tab and the description.
"$tool" -h 2>"$work/listing.txt"
while IFS= read -r name && IFS= read -r usage; do
  name=${name#  }
  name=${name% string}
  usage=${usage#*$'\t'}
  usage=${usage% (alias)}
  if [[ $text != *" $name "* && $text != *" $name,"* ]]; then
    echo "FAILED: the page does not show the option $name"
    failed=1
  fi
  if [[ $text != *"$usage"* ]]; then
    echo "FAILED: the page does not give $name's description: $usage"
    failed=1
  fi
done < <(tail -n +2 "$work/listing.txt")
[ "$failed" -eq 0 ] && echo "manual page: formats cleanly, every section and option"
exit $failed
