#!/usr/bin/env bash
# Automatic generation beside the JAN filter over the same texts and beside
# zint --batch writing the same numbers as SVG and EPS files: time per
# barcode and peak memory at each size. Run on demand, not by the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v zint >/dev/null; then
  apt-get update -qq && apt-get install -y -qq zint
fi
cmake --preset release -DQUENNET_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j"$(nproc)" --target bench_auto bench_jan_filter
bin=build/release/out/bin
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Each size in a process of its own, so the peak memory is that size's.
for n in 1000 10000 100000; do
  "$bin/bench_auto" --benchmark_filter="AutoPile/$n/" || echo "AutoPile/$n did not finish"
done
for f in 2 3; do
  for n in 100 1000; do
    "$bin/bench_auto" --benchmark_filter="AutoSave/$f/$n/"
  done
done
for n in 1000 10000; do
  "$bin/bench_jan_filter" --benchmark_filter="JanFilterRun/$n/"
done

# zint: the same twelve digits per line, one file per barcode.
for n in 1000 10000 100000; do
  seq 490000000000 $((490000000000 + n - 1)) >"$tmp/numbers.txt"
  for type in svg eps; do
    rm -rf "$tmp/out" && mkdir "$tmp/out"
    /usr/bin/time -f "zint --batch $type $n: %e s, peak %M KB" \
      zint -b 13 --batch -i "$tmp/numbers.txt" --filetype="$type" -o "$tmp/out/~~~~~~.$type" >/dev/null
  done
done
