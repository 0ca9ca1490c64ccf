#!/usr/bin/env bash
# The main job: install what is missing, build, and turn the texts of the
# shipped example document into JAN barcodes, exported as PDF and PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)"
quennet=build/release/out/bin/quennet
out=out/example
mkdir -p "$out"
rm -f "$out/preferences"
echo "== Loaded plug-ins"
"$quennet" --prefs "$out/preferences" plugins
echo "== The JAN filter on examples/sample.svg"
"$quennet" --prefs "$out/preferences" filter examples/sample.svg Quennet_JAN_CS3 -o "$out/sample-jan.svg"
"$quennet" export "$out/sample-jan.svg" "$out/sample-jan.pdf"
"$quennet" export "$out/sample-jan.svg" "$out/sample-jan.png" --dpi 300
echo "== The same texts through a script that records one run and replays it"
rm -rf "$out/examples" && cp -r examples "$out/examples"
(cd "$out" && "../../$quennet" --prefs preferences script examples/record-and-replay.qs)
echo "== Written: $out/sample-jan.{svg,pdf,png} and $out/sample-barcodes.{svg,pdf,png}"
