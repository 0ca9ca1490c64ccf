#!/usr/bin/env bash
# The main job: install what is missing, build, then the whole workflow: the
# example barcode information file turned into barcodes by automatic
# generation (into one document, and saved one PDF per line), written back
# out by information output; and the texts of the example document turned
# into JAN barcodes by the filter.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh program
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)"
out=out/example
mkdir -p "$out"
rm -f "$out/preferences"
# Every call keeps its preferences in the job's folder, none in the user's.
program="$PWD/build/release/out/bin/quennet"
prefs="$PWD/$out/preferences"
quennet() { "$program" --prefs "$prefs" "$@"; }
echo "== Loaded plug-ins"
quennet plugins
echo "== Automatic generation from examples/sample-info.tsv into one document"
# The barcodes pile up downwards from the view's centre: the page is tall
# enough for one of each kind.
quennet auto examples/sample-info.tsv examples/auto-page.svg -o "$out/auto.svg"
quennet export "$out/auto.svg" "$out/auto.pdf"
quennet export "$out/auto.svg" "$out/auto.png" --dpi 300
echo "== The same lines saved one PDF per line"
rm -rf "$out/auto-pdf" && mkdir -p "$out/auto-pdf"
quennet auto examples/sample-info.tsv --save "$out/auto-pdf" --format pdf
echo "== Information output of the barcodes of auto.svg"
quennet info "$out/auto.svg" "$out/auto-info.tsv"
echo "== The JAN filter on examples/sample.svg"
quennet filter examples/sample.svg Quennet_JAN_CS3 -o "$out/sample-jan.svg"
quennet export "$out/sample-jan.svg" "$out/sample-jan.pdf"
quennet export "$out/sample-jan.svg" "$out/sample-jan.png" --dpi 300
echo "== The same texts through a script that records one run and replays it"
rm -rf "$out/examples" && cp -r examples "$out/examples"
(cd "$out" && quennet script examples/record-and-replay.qs)
echo "== Written: $out/auto.{svg,pdf,png}, $out/auto-pdf/*.pdf, $out/auto-info.tsv,"
echo "   $out/sample-jan.{svg,pdf,png}, $out/sample-barcodes.{svg,pdf,png},"
echo "   $out/examples/ (the script's copy of examples/) and $out/preferences"
