#!/usr/bin/env bash
# Copies the site to every host, one at a time, and stops at the first failure.
set -euo pipefail

hosts=(web1 web2 web3)
for host in "${hosts[@]}"; do
  echo "→ $host"
  rsync -az --delete ./public/ "deploy@${host}:/srv/www/" || exit 1
done
echo "Done: ${#hosts[@]} hosts at $(date +%H:%M)"
