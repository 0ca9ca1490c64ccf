#!/usr/bin/env bash
# Counts the build steps of each preset named (default: release and
# asan-ubsan) as the README states them: the commands Ninja runs for a build
# from nothing, configured afresh in a temporary folder, so that no build
# tree of the checkout is touched.
#   scripts/count-build-steps.sh [PRESET...]
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(($#)) || set -- release asan-ubsan
for preset in "$@"; do
  cmake --preset "$preset" -B "$work/$preset" >/dev/null
  echo "$preset: $(ninja -C "$work/$preset" -t commands all | wc -l) build steps"
done
