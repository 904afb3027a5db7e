#!/usr/bin/env bash
# Makes the Debian package from a built release tree, installs it on this machine as a user would (apt-get
# install ./tablira_*.deb), checks what it installed (a card rendered by /usr/bin/tablira, the documents' examples
# run with it, the manual page through man, the completions tried in bash and fish, the documents, no library
# dependency when the binary is static) and removes it again, also when a check fails. Needs root (or sudo); reads
# no standard input. A tablira package that was installed before is left alone, and then nothing is checked.
#
#   package_test.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
src=$(realpath "$(dirname "$0")/../..")
# One check at a time on a machine that several work trees share: each installs and removes the same package.
exec 9>"${TMPDIR:-/tmp}/tablira-package-check.lock"
flock 9
if dpkg-query -W -f='${Status}' tablira 2>/dev/null | grep -q "ok installed"; then
  echo "package check skipped: a tablira package is installed already"
  exit 0
fi
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq)
[ "$(id -u)" -ne 0 ] && apt=(sudo "${apt[@]}")
work=$(mktemp -d)
cleanup() {
  "${apt[@]}" purge tablira </dev/null >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

rm -f "$build"/tablira_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  exit 1
}
deb=$(ls "$build"/tablira_*.deb)
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

echo "package $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
depends=$(dpkg-deb -f "$deb" Depends)
if file -L "$build/src/tablira" | grep -q "statically linked"; then
  [ -z "$depends" ] || fail "a static binary, yet the package depends on: $depends"
fi
"${apt[@]}" install "$deb" </dev/null >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log"
  exit 1
}

# A card, as a user renders one.
cp "$src/examples/hello.go" "$work/"
(cd "$work" && /usr/bin/tablira -file hello.go -out card.png </dev/null >out.txt 2>err.txt)
[ $? -eq 0 ] || fail "/usr/bin/tablira -file hello.go ended with $?: $(cat "$work/err.txt")"
grep -q "Imagen generada exitosamente en: card.png" "$work/err.txt" || fail "no success line: $(cat "$work/err.txt")"
[ "$(head -c 8 "$work/card.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "card.png is not a PNG"

# The manual page, found and shown by man.
if command -v man >/dev/null; then
  [ "$(man -w tablira 2>/dev/null)" = /usr/share/man/man1/tablira.1.gz ] || fail "man -w tablira: $(man -w tablira 2>&1)"
  LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=100 man tablira 2>&1 | grep -q "^SINOPSIS" || fail "man tablira shows no SINOPSIS"
fi

# The completions, where the shells look for them, and the documents.
for file in /usr/share/bash-completion/completions/tablira /usr/share/zsh/vendor-completions/_tablira \
  /usr/share/fish/vendor_completions.d/tablira.fish /usr/share/doc/tablira/copyright \
  /usr/share/doc/tablira/LICENSE /usr/share/doc/tablira/LICENSE.fonts /usr/share/doc/tablira/languages.md; do
  [ -s "$file" ] || fail "the package does not install $file"
done
got=$(bash --norc -c 'source /usr/share/bash-completion/completions/tablira; complete -p tablira' 2>&1)
[ "$got" = "complete -F _tablira tablira" ] || fail "bash: $got"
# The README's and the manual page's examples with the installed tool, and Tab in bash and fish with the
# installed completions.
bash "$src/tests/docs/examples_test.sh" /usr/bin/tablira "$src" || fail "the documents' examples with /usr/bin/tablira"
mkdir "$work/installed"
ln -s /usr/share/bash-completion/completions/tablira /usr/share/fish/vendor_completions.d/tablira.fish "$work/installed/"
for shell in bash fish; do
  bash "$src/tests/docs/completion_test.sh" "$shell" "$work/installed" "$build/tools/docgen" ||
    fail "the installed $shell completion"
done
# Nothing but the tool and its documents.
extra=$(dpkg -L tablira | grep -E 'tokendump|docgen|_test|bench|fuzz')
[ -z "$extra" ] || fail "the package installs developer files: $extra"

"${apt[@]}" purge tablira </dev/null >/dev/null 2>&1 || fail "apt-get purge tablira"
[ ! -e /usr/bin/tablira ] || fail "/usr/bin/tablira is still there after removing the package"
[ "$failed" -eq 0 ] && echo "package: installs, renders a card, shows its manual page, removes cleanly"
exit $failed
