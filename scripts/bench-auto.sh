#!/usr/bin/env bash
# Automatic generation beside the JAN filter over the same texts and beside
# zint --batch writing the same numbers as SVG and EPS files: time per
# barcode and peak memory at each size. Run on demand, not by the tests.
#
#   scripts/bench-auto.sh                 # SIZES="1000 10000" SAVE_SIZES=100 to choose
#
# Each measurement runs in a process of its own, so each peak memory is that
# size's. The table at the end gives milliseconds per barcode, the peak
# resident memory, and each time as a ratio to automatic generation's.
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=${SIZES:-"1000 10000 100000"}
save_sizes=${SAVE_SIZES:-"100 1000"}
if ! command -v zint >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq zint
fi
cmake --preset release -DQUENNET_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j"$(nproc)" --target bench_auto bench_jan_filter
bin=build/release/out/bin
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
results=$tmp/results.tsv
: >"$results"

# One benchmark: "WHAT N ms-per-barcode peak-MiB" into the results, or a
# line saying why it did not finish.
bench() {
  local what=$1 n=$2 program=$3 filter=$4
  if "$bin/$program" --benchmark_filter="$filter" --benchmark_format=json >"$tmp/out.json" \
    2>"$tmp/err"; then
    python3 - "$what" "$n" "$tmp/out.json" >>"$results" <<'PY'
import json, sys
what, n, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
b = json.load(open(path))["benchmarks"][0]
if b.get("error_occurred"):
    print(f"{what}\t{n}\t-\t-\t{b.get('error_message', 'failed')}")
else:
    ms = b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]] / n
    print(f"{what}\t{n}\t{ms:.4f}\t{b['peak_rss'] / 2**20:.1f}\t")
PY
  else
    printf '%s\t%s\t-\t-\t%s\n' "$what" "$n" "$(tail -1 "$tmp/err")" >>"$results"
  fi
  tail -1 "$results"
}

# zint: the same twelve digits as automatic generation's lines, one file per
# barcode.
zint_batch() {
  local type=$1 n=$2
  grep -q "^zint --batch $type	$n	" "$results" && return
  seq 490000000000 $((490000000000 + n - 1)) >"$tmp/numbers.txt"
  python3 - "$type" "$n" "$tmp" >>"$results" <<'PY'
import resource, shutil, subprocess, sys, time, os
kind, n, tmp = sys.argv[1], int(sys.argv[2]), sys.argv[3]
out = os.path.join(tmp, "zint")
best = None
for _ in range(3 if n < 100000 else 1):
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    start = time.perf_counter()
    subprocess.run(["zint", "-b", "13", "--batch", "-i", os.path.join(tmp, "numbers.txt"),
                    "--filetype=" + kind, "-o", os.path.join(out, "~~~~~~." + kind)],
                   check=True, stdout=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    best = seconds if best is None else min(best, seconds)
kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"zint --batch {kind}\t{n}\t{best * 1000 / n:.4f}\t{kib / 1024:.1f}\t")
PY
  tail -1 "$results"
}

for n in $sizes; do
  bench "auto, one document" "$n" bench_auto "AutoPile/$n/"
  bench "JAN filter" "$n" bench_jan_filter "JanFilterRun/$n/"
  zint_batch svg "$n"
  zint_batch eps "$n"
done
# The cost of a line beside the number of lines already made: runs of 1,000
# lines one after the other into one document.
runs=$(( $(echo "$sizes" | tr ' ' '\n' | sort -n | tail -1) / 1000 ))
growth=$("$bin/bench_auto" --benchmark_filter="AutoGrowth/$runs/" 2>/dev/null | grep AutoGrowth ||
  echo "AutoGrowth/$runs did not finish")
echo "$growth"

for n in $save_sizes; do
  bench "auto, saving EPS" "$n" bench_auto "AutoSave/2/$n/"
  bench "auto, saving PDF" "$n" bench_auto "AutoSave/3/$n/"
  zint_batch svg "$n"
  zint_batch eps "$n"
done

echo
python3 - "$results" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])]
ms_of = {(what, n): float(ms) for what, n, ms, mib, note in rows if ms != "-"}
bases = ["JAN filter", "zint --batch svg", "zint --batch eps"]
print(f"{'what':<22}{'N':>8}{'ms/barcode':>12}{'peak MiB':>10}"
      + "".join(f"{'/ ' + b:>20}" for b in bases) + "  note")
for what, n, ms, mib, note in rows:
    ratios = ""
    for b in bases:
        # Saving, each barcode is a file: set beside zint's files only.
        base = None if what.startswith("auto, saving") and b == "JAN filter" else ms_of.get((b, n))
        ratios += f"{float(ms) / base:>20.2f}" if ms != "-" and base else f"{'-':>20}"
    print(f"{what:<22}{n:>8}{ms:>12}{mib:>10}{ratios}  {note}")
PY
echo
echo "Runs of 1,000 lines into one document (time per line of the first run, the last, the slowest):"
echo "$growth"
