#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and defines build_tree for the other scripts.
# Sourced by demo.sh and test.sh; run as root or with sudo on Debian 12.
set -euo pipefail

packages=(cmake make g++ pkg-config libpcre2-dev libpugixml-dev libfreetype-dev libpng-dev zlib1g-dev
          libgtest-dev libdeflate-dev valgrind)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# build_tree DIR [cmake options...]: configures and builds the tree in DIR.
build_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
