#!/usr/bin/env bash
# The docs' screenshots must show the game as it is: drawn afresh by their
# script into a folder of the test's own, each picture it draws must match
# its committed one in docs/ pixel for pixel. A stale one is kept for a look,
# and named.
# Usage: screenshots.sh PROJECT_ROOT SCRIPT [ARGUMENT...]
# SCRIPT, below docs/, is run with the arguments and the fresh folder.
set -euo pipefail
ROOT=$1
script=$2
shift 2
fresh=$(mktemp -d "${TMPDIR:-/tmp}/zwockel-screenshots.XXXXXX")
# Removed unless it holds stale ones.
trap 'rm -rf "$fresh"' EXIT
"$ROOT/docs/$script" "$@" "$fresh" >/dev/null
shots=("$fresh"/*.png)
[ -f "${shots[0]}" ] || { echo "FAIL: docs/$script drew no picture" >&2; exit 1; }
stale=""
for shot in "${shots[@]}"; do
    name=$(basename "$shot")
    differing=$(compare -metric AE "$shot" "$ROOT/docs/$name" null: 2>&1) || true
    [ "$differing" = 0 ] || stale+=" docs/$name ($differing pixels differ)"
done
if [ -n "$stale" ]; then
    trap - EXIT
    echo "FAIL: stale screenshots:$stale; the fresh ones are in $fresh (docs/$script redraws them)" >&2
    exit 1
fi
