#!/usr/bin/env fish
# Jump to a project directory and show its state.
set -gx PROJECTS_DIR ~/code
set -l colors green yellow red

function proj --description 'Open a project by name'
    argparse 'h/help' 'n/new' -- $argv
    or return 1

    if set -q _flag_help
        echo "Usage: proj [-n] NAME" >&2
        return 0
    end

    set -l name $argv[1]
    set -l target "$PROJECTS_DIR/$name"
    if not test -d $target
        if set -q _flag_new
            mkdir -p $target; and git -C $target init --quiet
        else
            printf '%s: no project named %s\n' (status function) $name
            return 2
        end
    end

    cd $target
    set -l changes (count (git status --porcelain 2>/dev/null))
    switch $changes
        case 0
            set_color $colors[1]
        case 1 2 3
            set_color $colors[2]
        case '*'
            set_color $colors[-1]
    end
    echo "$name: $changes changed files, branch $(git branch --show-current)"
    set_color normal
end

for dir in $PROJECTS_DIR/*/
    set -a found (basename $dir)
end
echo Found (count $found) projects: $found[1..3] \
    and more
string match -rq '^v(?<major>\d+)' -- (git describe --tags 2>/dev/null); and echo "major $major"
abbr -a gco 'git checkout'
