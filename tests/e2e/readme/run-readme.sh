#!/usr/bin/env bash
# Follows the README as a user would: every ```sh block, in order, in one
# empty folder holding a copy of examples/, with the built quennet first on
# the PATH. A block preceded by "<!-- readme-test: skip ... -->" is left out
# (the project's own build and test commands). Any command that fails fails
# the test, and the block is printed with what the commands said.
set -euo pipefail
readme=$(realpath "$1") bindir=$(realpath "$2") source=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/examples" "$work/examples"
unset QUENNET_PLUGIN_DIR
export PATH="$bindir:$PATH" QUENNET_PREFS="$work/preferences" XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/blocks"
# One file per block, its fence's indentation taken off every line.
awk -v dir="$work/blocks" '
  /^[ ]*```sh[ ]*$/ && !skip { n++; file = sprintf("%s/%03d.sh", dir, n); indent = index($0, "`") - 1; inside = 1; next }
  /^[ ]*```/ && inside { inside = 0; close(file); next }
  inside { print substr($0, indent + 1) > file; next }
  /^[ ]*```sh/ && skip { skip = 0; skipping = 1; next }
  skipping && /^[ ]*```/ { skipping = 0; next }
  skipping { next }
  /<!-- readme-test: skip/ { skip = 1; next }
  NF { skip = 0 }
' "$readme"
count=0
for block in "$work"/blocks/*.sh; do
  count=$((count + 1))
  if ! (cd "$work" && bash -e -o pipefail "$block") >"$work/said.txt" 2>&1; then
    echo "README block $count failed:"
    sed 's/^/    /' "$block"
    echo "what it said:"
    sed 's/^/    /' "$work/said.txt"
    exit 1
  fi
done
if [ "$count" -lt 10 ]; then
  echo "only $count sh blocks found in $readme: the extraction is broken"
  exit 1
fi
echo "README: $count blocks ran as written"
