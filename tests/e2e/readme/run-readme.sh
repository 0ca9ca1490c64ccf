#!/usr/bin/env bash
# Follows the README and then the reference in docs/ as a user would: every
# ```sh block of each file given, file after file in the order given (later
# pages use the documents the walk-through made), in one empty folder holding
# a copy of examples/, with the built quennet first on the PATH. A block
# preceded by "<!-- readme-test: skip ... -->" is left out (the project's own
# build and test commands). Any command that fails fails the test, and the
# block is printed with what the commands said. A page of the source tree
# holding sh blocks that is not given fails the test too, so no block is
# left unrun by a page nobody listed.
#   run-readme.sh BINDIR SOURCE PAGE...   (PAGE relative to SOURCE)
set -euo pipefail
bindir=$(realpath "$1") source=$(realpath "$2")
shift 2
pages=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for page in "$source"/README.md "$source"/docs/*.md; do
  page=${page#"$source"/}
  if grep -q '^[ ]*```sh[ ]*$' "$source/$page" && [[ " ${pages[*]} " != *" $page "* ]]; then
    echo "$page holds sh blocks but is not among the pages readme_commands runs"
    exit 1
  fi
done

cp -r "$source/examples" "$work/examples"
unset QUENNET_PLUGIN_DIR
export PATH="$bindir:$PATH" QUENNET_PREFS="$work/preferences" XDG_CONFIG_HOME="$work/config"
total=0
for page in "${pages[@]}"; do
  if [ ! -f "$source/$page" ]; then
    echo "$page: no such page"
    exit 1
  fi
  blocks="$work/blocks/$total"
  mkdir -p "$blocks"
  # One file per block, its fence's indentation taken off every line.
  awk -v dir="$blocks" '
    /^[ ]*```sh[ ]*$/ && !skip { n++; file = sprintf("%s/%03d.sh", dir, n); indent = index($0, "`") - 1; inside = 1; next }
    /^[ ]*```/ && inside { inside = 0; close(file); next }
    inside { print substr($0, indent + 1) > file; next }
    /^[ ]*```sh/ && skip { skip = 0; skipping = 1; next }
    skipping && /^[ ]*```/ { skipping = 0; next }
    skipping { next }
    /<!-- readme-test: skip/ { skip = 1; next }
    NF { skip = 0 }
  ' "$source/$page"
  count=0
  for block in "$blocks"/*.sh; do
    [ -e "$block" ] || continue
    count=$((count + 1))
    if ! (cd "$work" && bash -e -o pipefail "$block") >"$work/said.txt" 2>&1; then
      echo "$page block $count failed:"
      sed 's/^/    /' "$block"
      echo "what it said:"
      sed 's/^/    /' "$work/said.txt"
      exit 1
    fi
  done
  echo "$page: $count blocks ran as written"
  total=$((total + count))
done
if [ "$total" -lt 10 ]; then
  echo "only $total sh blocks found in ${pages[*]}: the extraction is broken"
  exit 1
fi
echo "$total blocks ran as written"
