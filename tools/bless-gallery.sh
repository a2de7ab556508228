#!/usr/bin/env bash
# Makes a build's gallery pictures the committed references, after a change
# of the look that was meant (and looked at). Run the gallery tests in that
# build first, for instance
#   (cd build/dev && xvfb-run -a -s "-screen 0 1600x1200x24" ctest -j4 -R Gallery)
#   tools/bless-gallery.sh build/dev
# Each picture <build>/tests/gallery/<suite>/<name>.png replaces
# tests/<suite>/reference/<name>.png (the differences/ pictures of failed
# comparisons are left alone). References that the build's gallery does not
# hold are listed; --prune deletes them (only after a run of every gallery
# test: a test that was removed or renamed leaves its reference behind).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

prune=false
if [ "${1:-}" = "--prune" ]; then
    prune=true
    shift
fi

if [ $# -ne 1 ]; then
    echo "usage: $0 [--prune] <build dir>" >&2
    exit 2
fi

gallery="$1/tests/gallery"
if [ ! -d "$gallery" ]; then
    echo "no gallery in $1 (expected $gallery): build and run the gallery tests there first" >&2
    exit 1
fi

replaced=0 added=0 unchanged=0
for folder in "$gallery"/*/; do
    suite="$(basename "$folder")"
    if [ ! -d "$root/tests/$suite" ]; then
        echo "skipped $folder: no tests/$suite" >&2
        continue
    fi

    references="$root/tests/$suite/reference"
    mkdir -p "$references"
    for picture in "$folder"*.png; do
        [ -e "$picture" ] || continue
        reference="$references/$(basename "$picture")"
        if [ ! -e "$reference" ]; then
            added=$((added + 1))
            echo "new       tests/$suite/reference/$(basename "$picture")"
        elif cmp -s "$picture" "$reference"; then
            unchanged=$((unchanged + 1))
            continue
        else
            replaced=$((replaced + 1))
            echo "replaced  tests/$suite/reference/$(basename "$picture")"
        fi
        cp "$picture" "$reference"
    done
done

for reference in "$root"/tests/*/reference/*.png; do
    [ -e "$reference" ] || continue
    suite="$(basename "$(dirname "$(dirname "$reference")")")"
    if [ ! -e "$gallery/$suite/$(basename "$reference")" ]; then
        if $prune; then
            rm "$reference"
            echo "deleted   ${reference#"$root"/}"
        else
            echo "not in the gallery: ${reference#"$root"/}"
        fi
    fi
done

echo "$replaced replaced, $added new, $unchanged unchanged"
