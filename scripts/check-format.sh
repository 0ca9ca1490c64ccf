#!/usr/bin/env bash
# Fails when a C or C++ source of the project is not formatted as
# .clang-format says; `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
git ls-files -z -- '*.c' '*.cpp' '*.h' '*.inc' | xargs -0 "$format" --dry-run --Werror
echo "format: every source as .clang-format says"
