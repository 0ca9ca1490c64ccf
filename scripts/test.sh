#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite, first in
# the dev build and then under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in dev asan-ubsan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j"$(nproc)"
  ctest --test-dir "build/$preset" -j"$(nproc)" --output-on-failure
done
