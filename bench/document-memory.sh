#!/usr/bin/env bash
# What a large document costs to make and to read back, and the pace of the
# JAN and Code 128 filters beside zint making the same symbols as files.
#
#   bench/document-memory.sh [QUENNET_BINARY]
#
# For each N (SIZES, default "10000 100000") it makes a plain SVG of N random
# twelve-digit texts, then runs RUNS times (default 5), the sides alternating:
#   quennet filter DOC.svg Quennet_JAN_CS3 -o JAN.svg      zint -b 13 --batch
#   quennet filter DOC.svg Quennet_CODE128_CS3 -o C128.svg zint -b 20 --batch
#   quennet export JAN.svg COPY.svg   (the document read back and written)
# and prints median seconds and peak memory (with their spread, min-max),
# the ratio to zint, the document's bytes per barcode and what reading it
# back peaks at beside making it. Best run on a release build:
#   cmake --preset release && cmake --build build/release
#   bench/document-memory.sh build/release/out/bin/quennet
set -euo pipefail
cd "$(dirname "$0")/.."
quennet=$(realpath "${1:-build/release/out/bin/quennet}")
sizes=${SIZES:-"10000 100000"}
runs=${RUNS:-5}
command -v zint >/dev/null || { echo "zint is needed (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "SECONDS PEAK_KIB" of one command, its output discarded.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  cat "$work/time"
}
# Median, then min-max, of column $1 of a file.
stats() {
  cut -d' ' -f"$1" "$2" | sort -g |
    awk '{v[NR]=$1} END {printf "%s %s %s", v[int((NR+1)/2)], v[1], v[NR]}'
}

printf "%-7s %-12s %9s %15s %7s %10s %17s %11s\n" \
  N what seconds spread ratio peak-MiB spread-MiB bytes/code
for n in $sizes; do
  /usr/bin/python3 - "$n" "$work/doc.svg" "$work/numbers.txt" <<'PY'
import math, random, sys
n, svg, txt = int(sys.argv[1]), sys.argv[2], sys.argv[3]
rng = random.Random(n)
numbers = ["%012d" % rng.randrange(10**12) for _ in range(n)]
with open(txt, "w") as f:
    f.write("\n".join(numbers) + "\n")
cols = max(4, math.ceil(math.sqrt(n * 110 / 140)))
rows = math.ceil(n / cols)
with open(svg, "w") as f:
    f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{80 + cols * 140}pt" '
            f'height="{200 + rows * 110}pt">\n')
    for i, num in enumerate(numbers):
        f.write(f'<text x="{40 + (i % cols) * 140}" y="{100 + (i // cols) * 110}">{num}</text>\n')
    f.write("</svg>\n")
PY
  for kind in jan c128; do
    if [ $kind = jan ]; then filter=Quennet_JAN_CS3 symbology=13; else filter=Quennet_CODE128_CS3 symbology=20; fi
    : >"$work/q.times"
    : >"$work/z.times"
    for ((r = 0; r < runs; r++)); do
      one_q() {
        rm -f "$work/$kind.svg"
        measure "$quennet" --prefs "$work/prefs" filter "$work/doc.svg" $filter -o "$work/$kind.svg" >>"$work/q.times"
      }
      one_z() {
        rm -rf "$work/z" && mkdir "$work/z"
        measure zint -b $symbology --batch --filetype=svg -i "$work/numbers.txt" -o "$work/z/~~~~~~.svg" >>"$work/z.times"
      }
      if ((r % 2)); then one_z; one_q; else one_q; one_z; fi
    done
    read -r qs qs0 qs1 <<<"$(stats 1 "$work/q.times")"
    read -r zs zs0 zs1 <<<"$(stats 1 "$work/z.times")"
    read -r qm qm0 qm1 <<<"$(stats 2 "$work/q.times")"
    read -r zm zm0 zm1 <<<"$(stats 2 "$work/z.times")"
    qb=$(stat -c %s "$work/$kind.svg")
    awk -v n="$n" -v k="$kind" -v qs="$qs" -v qs0="$qs0" -v qs1="$qs1" -v zs="$zs" -v zs0="$zs0" -v zs1="$zs1" \
      -v qm="$qm" -v qm0="$qm0" -v qm1="$qm1" -v zm="$zm" -v zm0="$zm0" -v zm1="$zm1" -v qb="$qb" 'BEGIN {
      printf "%-7d %-12s %9.3f %7.3f-%-7.3f %7.2f %10.1f %8.1f-%-8.1f %11.0f\n", n, "filter-" k, qs, qs0, qs1, qs / zs, qm / 1024, qm0 / 1024, qm1 / 1024, qb / n
      printf "%-7d %-12s %9.3f %7.3f-%-7.3f %7s %10.1f %8.1f-%-8.1f\n", n, "zint-" k, zs, zs0, zs1, "", zm / 1024, zm0 / 1024, zm1 / 1024 }'
    [ $kind = jan ] && made=$qm
  done
  : >"$work/e.times"
  for ((r = 0; r < runs; r++)); do
    rm -f "$work/copy.svg"
    measure "$quennet" export "$work/jan.svg" "$work/copy.svg" >>"$work/e.times"
  done
  read -r es es0 es1 <<<"$(stats 1 "$work/e.times")"
  read -r em em0 em1 <<<"$(stats 2 "$work/e.times")"
  awk -v n="$n" -v es="$es" -v es0="$es0" -v es1="$es1" -v em="$em" -v em0="$em0" -v em1="$em1" -v made="$made" 'BEGIN {
    printf "%-7d %-12s %9.3f %7.3f-%-7.3f %7s %10.1f %8.1f-%-8.1f   read/made %.2f\n", n, "read-jan", es, es0, es1, "", em / 1024, em0 / 1024, em1 / 1024, em / made }'
done
