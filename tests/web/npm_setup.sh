#!/usr/bin/env bash
# Installs the Firefox test's node packages, as pinned by package-lock.json
# beside this script, into the folder given; again only when the lock changed.
# Usage: npm_setup.sh FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
if cmp -s "$here/package-lock.json" "$folder/package-lock.json" && [ -d "$folder/node_modules" ]; then
    exit 0
fi
rm -rf "$folder"
mkdir -p "$folder"
cp "$here/package.json" "$here/package-lock.json" "$folder/"
cd "$folder"
npm ci --no-audit --no-fund --ignore-scripts >npm.log 2>&1 || {
    cat npm.log >&2
    exit 1
}
