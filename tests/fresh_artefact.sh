#!/usr/bin/env bash
# The Wine and browser tests test a zip or a page built apart from this tree:
# they may only run on one that exists and is not older than any of its
# sources, or they would pass or fail for a game that is no longer there.
# Usage: fresh_artefact.sh WHAT ARTEFACT COMMAND OPTION ROOT SOURCE...
# WHAT names the artefact; ARTEFACT is its path, empty when the tree was
# configured without OPTION, the CMake option naming its folder; COMMAND
# builds it into ROOT/dist/; SOURCE are the files and folders below ROOT that
# it is built from.
set -euo pipefail
what=$1
artefact=$2
command=$3
option=$4
root=$5
shift 5
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -n "$artefact" ] ||
    fail "this tree tests no $what: run $command, then configure with -D$option=$root/dist"
[ -f "$artefact" ] || fail "there is no $artefact: $command makes it"
cd "$root"
newer=$(find "$@" -type f -newer "$artefact" -print -quit)
[ -z "$newer" ] || fail "$artefact is older than its source $newer: $command rebuilds it"
