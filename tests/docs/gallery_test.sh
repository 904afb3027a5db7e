#!/usr/bin/env bash
# Checks the README's gallery against examples/: every example has its card in docs/gallery/ (and no card is left
# without an example), the README shows each card, and each card has the size the tool gives its example now, so a
# changed example whose card was not rendered again is caught (scripts/gallery.sh renders them all).
#
#   gallery_test.sh TABLIRA SOURCE_DIR
set -uo pipefail
tool=$(realpath "$1")
src=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# size PNG: width x height from the image header.
size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}
for example in "$src"/examples/*; do
  name=$(basename "$example")
  card=$src/docs/gallery/$name.png
  if [ ! -f "$card" ]; then
    echo "FAILED: examples/$name has no card docs/gallery/$name.png; run bash scripts/gallery.sh"
    failed=1
    continue
  fi
  grep -qF "(docs/gallery/$name.png)" "$src/README.md" || {
    echo "FAILED: the README does not show docs/gallery/$name.png"
    failed=1
  }
  (cd "$work" && "$tool" -file "$example" -out "$work/$name.png" 2>/dev/null)
  if [ "$(size "$card")" != "$(size "$work/$name.png")" ]; then
    echo "FAILED: docs/gallery/$name.png is $(size "$card"), examples/$name renders at $(size "$work/$name.png");" \
      "run bash scripts/gallery.sh"
    failed=1
  fi
done
for card in "$src"/docs/gallery/*.png; do
  name=$(basename "$card" .png)
  [ -f "$src/examples/$name" ] || {
    echo "FAILED: docs/gallery/$name.png has no example examples/$name"
    failed=1
  }
done
[ "$failed" -eq 0 ] && echo "gallery: every example has its card, at its size"
exit $failed
