#!/bin/sed -Ef
# Tidy a changelog: normalise headings, strip trailing
# blanks and wrap issue numbers in links.

# Drop comment lines and trailing white space
/^[[:space:]]*#/d
s/[[:space:]]+$//

# Version headings: "v1.2.3 (2024-01-05)" -> "## 1.2.3 - 2024-01-05"
s/^v([0-9]+\.[0-9]+\.[0-9]+) \(([0-9-]+)\)$/## \1 - \2/

# Issue references become links
s|#([0-9]+)|[#\1](https://tracker.example.org/issues/\1)|g

# Upper-case the first word of each bullet (GNU extension)
/^- /s/^- (\w)/- \u\1/

# Join lines ending in a backslash
:join
/\\$/{
	N
	s/\\\n//
	b join
}

# Insert a notice after the title, and stop at the archive marker
1a\
This file is generated; edit CHANGES.in instead.
/^-- archive --$/q
3,/^$/{
	y/abc/ABC/
	s/\t/    /2
}
$!N
P
D
