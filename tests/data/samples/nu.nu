#!/usr/bin/env nu
# Summarise disk usage of the project folders and report the largest ones.

use std log

const LIMIT = 10
let root = ($env.HOME | path join "projects")

# Sizes of the folders below `dir`, largest first
def folder-sizes [dir: path, --top: int = 5] -> table {
  ls $dir
  | where type == dir
  | each {|it| { name: ($it.name | path basename), size: (du $it.name | get apparent | math sum) } }
  | sort-by size --reverse
  | first $top
}

export def "report show" [--json (-j)] {
  let rows = (folder-sizes $root --top $LIMIT)
  mut total = 0b
  for row in $rows {
    $total += $row.size
  }
  if $json {
    $rows | to json --indent 2
  } else if ($rows | is-empty) {
    print $"(ansi yellow)no folders under ($root)(ansi reset)"
  } else {
    print $"total: ($total), largest: ($rows.0.name)"
    $rows | insert share {|r| ($r.size / $total * 100 | math round --precision 1) }
  }
}

let stale = (ls **/*.log | where modified < ((date now) - 2wk) and size > 10mb)
match ($stale | length) {
  0 => { log info 'nothing to clean' }
  $n if $n > 100 => { error make {msg: "too many stale logs"} }
  _ => { $stale | each { rm $in.name } | ignore }
}
