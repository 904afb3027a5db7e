#!/usr/bin/env bash
# Helpers of the cross builds (scripts/windows.sh, scripts/web.sh): Debian's source packages of the libraries, fetched
# and unpacked with their patches, and quiet build steps. Sourced after scripts/setup.sh.

# Source packages: apt-get source needs deb-src entries. When none is configured, one is derived from every deb
# entry already there, so the same mirrors serve the sources.
ensure_deb_src() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  if grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${lists[@]}"; then return 0; fi
  echo "Adding deb-src entries for apt-get source"
  {
    grep -hsE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
      sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' || true
  } >/etc/apt/sources.list.d/tablira-deb-src.list
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    # deb822 stanzas: the same stanza with Types: deb-src, for stanzas that list deb.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$f" >"/etc/apt/sources.list.d/tablira-deb-src-$(basename "$f")"
  done
  [ -s /etc/apt/sources.list.d/tablira-deb-src.list ] || rm -f /etc/apt/sources.list.d/tablira-deb-src.list
  apt-get update -qq
}

# source_version DEVPACKAGE: the source version of the installed Linux package.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# fetch_source PACKAGE VERSION DIR: unpacks PACKAGE's Debian source (patches applied) into DIR/src-PACKAGE and
# prints the version unpacked. The wanted version comes first; when the archive no longer serves it, the newest
# served version of the same upstream release is taken instead.
fetch_source() {
  local pkg=$1 want=$2 dir=$3 upstream candidates v
  upstream=${want#*:}
  upstream=${upstream%-*}
  candidates=$( (
    echo "$want"
    apt-cache showsrc --only-source "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
      while read -r v; do
        u=${v#*:}
        [ "${u%-*}" = "$upstream" ] && [ "$v" != "$want" ] && echo "$v"
      done | sort -r -V
  ))
  for v in $candidates; do
    rm -rf "$dir/get-$pkg"
    mkdir -p "$dir/get-$pkg"
    if (cd "$dir/get-$pkg" && apt-get source -qq "$pkg=$v" >/dev/null 2>&1); then
      local unpacked
      unpacked=$(find "$dir/get-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
      mv "$unpacked" "$dir/src-$pkg"
      rm -rf "$dir/get-$pkg"
      [ "$v" = "$want" ] || echo "note: $pkg $want is no longer served; built $v" >&2
      echo "$v"
      return 0
    fi
  done
  echo "cannot fetch the source of $pkg $want" >&2
  return 1
}

# quietly LOG COMMAND...: runs the command with its output in LOG, which is shown (its end) only on failure.
quietly() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "failed: $*" >&2
    return 1
  fi
}
