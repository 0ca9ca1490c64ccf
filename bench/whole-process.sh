#!/usr/bin/env bash
# Whole-process speed of the host against zint, side by side on this machine.
#
#   bench/whole-process.sh [QUENNET_BINARY]
#
# For each N (SIZES, default "1000 10000 100000") it makes a plain SVG of N
# random twelve-digit texts and the same numbers as a list, then runs, in
# alternating order RUNS times (default 3):
#   quennet filter DOC.svg Quennet_JAN_CS3 -o OUT.svg
#   zint -b 13 --batch --filetype=svg   (the same N EAN-13 symbols as files)
# and prints median seconds, microseconds per barcode, the ratio, bytes per
# barcode on disk and peak memory; then `quennet export` of OUT.svg to each
# format (every barcode lies on the page, which grows with N; the PNG's dpi
# is the finest the host allows for that page, at most 300). Best run on a
# release build:
#   cmake --preset release && cmake --build build/release
#   bench/whole-process.sh build/release/out/bin/quennet
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD/bench  # the inputs it shares with against-zint.py
quennet=$(realpath "${1:-build/release/out/bin/quennet}")
sizes=${SIZES:-"1000 10000 100000"}
runs=${RUNS:-3}
formats=${FORMATS:-"pdf eps svg png"}

# zint is what we measure against; only this script needs it.
if ! command -v zint >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq zint
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "SECONDS PEAK_KIB" of one command, its output discarded.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  cat "$work/time"
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

printf "%-8s %-8s %10s %10s %8s %12s %12s %10s\n" N what seconds us/code ratio bytes/code zint-bytes peak-MiB
for n in $sizes; do
  # Every barcode on the page: a square-ish grid on a page as large as it
  # needs (a page holds up to 100,000 pt a side), so that export draws all N.
  PYTHONPATH="$here" python3 - "$n" "$work/doc.svg" "$work/numbers.txt" "$work/dpi" <<'PY'
import math, sys
from bench_inputs import numbers, write_lines, write_texts_svg
n, svg, txt, dpi = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
texts = numbers(n, n)
write_lines(txt, texts)
width, height = write_texts_svg(svg, texts)
# The PNG at 300 dpi or as fine as the host allows for such a page (400
# million pixels, 32,767 a side).
fit = min(300, 32767 * 72 / width, 32767 * 72 / height, math.sqrt(400e6 / (width * height)) * 72)
with open(dpi, "w") as f:
    f.write(str(max(1, math.floor(fit))))
PY
  : >"$work/q.times"
  : >"$work/z.times"
  for ((r = 0; r < runs; r++)); do
    # Each side writes afresh: zint into an empty folder, quennet to a file
    # that is not there yet (replacing one costs the file system its blocks).
    one_q() {
      rm -f "$work/out.svg"
      measure "$quennet" --prefs "$work/prefs" filter "$work/doc.svg" Quennet_JAN_CS3 -o "$work/out.svg" >>"$work/q.times"
    }
    one_z() {
      rm -rf "$work/z" && mkdir "$work/z"
      measure zint -b 13 --batch --filetype=svg -i "$work/numbers.txt" -o "$work/z/~~~~~~.svg" >>"$work/z.times"
    }
    if ((r % 2)); then one_z; one_q; else one_q; one_z; fi
  done
  qs=$(cut -d' ' -f1 "$work/q.times" | median)
  zs=$(cut -d' ' -f1 "$work/z.times" | median)
  qm=$(cut -d' ' -f2 "$work/q.times" | median)
  zm=$(cut -d' ' -f2 "$work/z.times" | median)
  qb=$(stat -c %s "$work/out.svg")
  zb=$(find "$work/z" -type f -name "*.svg" -printf "%s\n" | awk '{s += $1} END {print s}')
  awk -v n="$n" -v qs="$qs" -v zs="$zs" -v qm="$qm" -v zm="$zm" -v qb="$qb" -v zb="$zb" 'BEGIN {
    printf "%-8d %-8s %10.3f %10.1f %8.2f %12.0f %12.0f %10.1f\n", n, "filter", qs, qs / n * 1e6, qs / zs, qb / n, zb / n, qm / 1024
    printf "%-8d %-8s %10.3f %10.1f %8s %12s %12s %10.1f\n", n, "zint", zs, zs / n * 1e6, "", "", "", zm / 1024 }'
  for f in $formats; do
    : >"$work/e.times"
    for ((r = 0; r < runs; r++)); do
      measure "$quennet" export "$work/out.svg" "$work/export.$f" --dpi "$(cat "$work/dpi")" >>"$work/e.times"
    done
    es=$(cut -d' ' -f1 "$work/e.times" | median)
    em=$(cut -d' ' -f2 "$work/e.times" | median)
    eb=$(stat -c %s "$work/export.$f")
    awk -v n="$n" -v f="$f" -v es="$es" -v em="$em" -v eb="$eb" 'BEGIN {
      printf "%-8d %-8s %10.3f %10.1f %8s %12.0f %12s %10.1f\n", n, "export-" f, es, es / n * 1e6, "", eb / n, "", em / 1024 }'
  done
done
