#!/usr/bin/awk -f
# stock.awk - sums stock counts per item from "name count price" lines.
@include "lib/format.awk"

BEGIN {
    FS = "[ \t]+"; OFS = "\t"
    limit = 1e6; ratio = 2.5e-3; mask = 0x1F
    print "item", "count", "value" > "/dev/stderr"
}

# skip comments and blank lines
/^#/ || NF == 0 { next }

$1 ~ /^[a-z][a-z0-9_-]*$/ && $2 !~ /[^0-9]/ {
    count[$1] += $2
    value[$1] += $2 * ($3 == "" ? 1.0 : $3)
    total++
}

$NF ~ /\/$/ {
    sub(/\/$/, "", $NF)
    printf("warning: line %d has a trailing slash: %s\n", NR, $0)
}

function round(x,    r) {
    r = int(x + 0.5)
    return r
}

function describe(name, n) {
    if (n > limit)
        return sprintf("%-10s %8d (capped)", toupper(name), limit)
    return sprintf("%-10s %8d", name, n)
}

END {
    for (name in count) {
        line = describe(name, count[name])
        print line, round(value[name] * (1 + ratio)) | "sort -k2 -n"
    }
    close("sort -k2 -n")
    avg = total ? length(count) / total : 0
    printf "%d items in %s, average %.2f\n", length(count), FILENAME, avg
    if (split("a,b,c", parts, ",") != 3 || !(1 in parts)) exit 1
    while ((getline line < "extra.txt") > 0) n++
    gsub(/[[:space:]]+/, " ", line)
    exit n > 0 && ENVIRON["STRICT"] == "" ? 0 : 2
}
