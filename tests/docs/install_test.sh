#!/usr/bin/env bash
# Installs the build tree under a scratch prefix with `cmake --install`, as a user installing from source would
# (under /usr/local), and checks that exactly the tool, its manual page, its completions and its documents are
# installed: none of the test, benchmark, fuzz or developer programs. The Debian package is made from the same
# rules with the prefix /usr (tests/docs/package_test.sh).
#
#   install_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr/local" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
expected="usr/local/bin/tablira
usr/local/share/bash-completion/completions/tablira
usr/local/share/doc/tablira/LICENSE
usr/local/share/doc/tablira/LICENSE.fonts
usr/local/share/doc/tablira/copyright
usr/local/share/doc/tablira/languages.md
usr/local/share/fish/vendor_completions.d/tablira.fish
usr/local/share/man/man1/tablira.1.gz
usr/local/share/zsh/site-functions/_tablira"
actual=$(cd "$work" && find usr -type f | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "cmake --install installs other files than the tool's own:"
  diff <(echo "$expected") <(echo "$actual")
  exit 1
fi
[ -x "$work/usr/local/bin/tablira" ] || {
  echo "usr/local/bin/tablira is not executable"
  exit 1
}
gzip -t "$work/usr/local/share/man/man1/tablira.1.gz" || exit 1
echo "cmake --install: the tool, its manual page, completions and documents, nothing else"
