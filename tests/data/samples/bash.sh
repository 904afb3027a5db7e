#!/usr/bin/env bash
# Back up a directory into a dated archive and prune old copies.
set -euo pipefail

readonly BACKUP_DIR="${BACKUP_DIR:-$HOME/backups}"
declare -a sources=("$@")
keep=7
stamp=$(date +%Y-%m-%d)

log() {
  printf '%s [%s] %s\n' "$(date +%T)" "${FUNCNAME[1]}" "$*" >&2
}

function usage {
  cat <<-EOF
	Usage: ${0##*/} [-k days] dir...
	Archives go to $BACKUP_DIR, \$HOME is expanded.
	EOF
  exit 1
}

while getopts ":k:h" opt; do
  case "$opt" in
    k) keep=$OPTARG ;;
    h|\?) usage ;;
  esac
done
shift $((OPTIND - 1))

[[ ${#sources[@]} -eq 0 ]] && usage
mkdir -p "$BACKUP_DIR" || { log "cannot create $BACKUP_DIR"; exit 2; }

for src in "${sources[@]}"; do
  if [[ ! -d $src ]]; then
    log "skipping ${src%/}: not a directory"
    continue
  fi
  name=$(basename -- "$src")
  archive="$BACKUP_DIR/${name}-${stamp}.tar.gz"
  tar -czf "$archive" -C "$(dirname "$src")" "$name" 2>/dev/null
  count=$(( count + 1 ))
done

find "$BACKUP_DIR" -name '*.tar.gz' -mtime +"$keep" -exec rm -f {} \;
total=`du -sh "$BACKUP_DIR" | cut -f1`
echo $'Done.\tTotal size:' "$total" | tee -a /var/log/backup.log

for i in {1..3}; do sleep 0.5; done
cat > /tmp/summary.txt <<'END'
No $expansion happens in here.
END
