#!/usr/bin/env bash
# The main job: install what is missing, build, and run the host on the
# shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)"
quennet=build/release/out/bin/quennet
echo "== Loaded plug-ins and their about titles"
"$quennet" plugins
