#!/usr/bin/env bash
# `quennet auto` over an information file of 1,000 lines of the JAN-family
# kinds (JAN, JAN-OCR, JAN-S, JAN-S-OCR, ISBN, UPC-A, UPC-E, in turn), piled
# up in one document, then every barcode of that document rendered and
# scanned with ZXing and zbarimg against the number its line asked for.
# Run on demand, not by the tests:
#
#   scripts/check-auto-decode.sh            # LINES=200 for fewer lines
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${LINES:-1000}
# The checker is built with the benchmarks, which the release preset leaves
# out; the plug-ins and their fonts are the default target's.
cmake --preset release -DQUENNET_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j"$(nproc)"
cmake --build build/release -j"$(nproc)" --target check_auto_decode
bin=build/release/out/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The information file and, for each line, what the readers must find.
python3 - "$lines" "$work/info.tsv" "$work/expected.tsv" <<'PY'
import random, sys
n, info, expected = int(sys.argv[1]), sys.argv[2], sys.argv[3]
rng = random.Random(1000)

def check(digits, odd_weight):
    # EAN/UPC check digit: weights odd_weight, then the other, from the right.
    total = sum(int(d) * (odd_weight if i % 2 == 0 else 4 - odd_weight)
                for i, d in enumerate(reversed(digits)))
    return str((10 - total % 10) % 10)

def digits(k):
    return "".join(str(rng.randrange(10)) for _ in range(k))

def line(kind):
    if kind in ("JAN", "JAN-OCR"):
        d = "49" + digits(10)
        return d, ["EAN-13:" + d + check(d, 3)]
    if kind in ("JAN-S", "JAN-S-OCR"):
        d = "49" + digits(5)
        return d, ["EAN-8:" + d + check(d, 3)]
    if kind == "UPC-A":
        d = "0" + digits(10)
        return d, ["UPC-A:" + d + check(d, 3)]
    if kind == "UPC-E":
        # A number with one zero-suppressed form only: manufacturer ending in
        # a digit other than 0, product 0000 and a last digit of 5 to 9.
        core = digits(4) + str(rng.randrange(1, 10)) + str(rng.randrange(5, 10))
        d = "0" + core[:5] + "0000" + core[5]
        return d, ["UPC-E:0" + core + check(d, 3)]
    # ISBN: the book number and the price symbol.
    isbn = "978410" + digits(6)
    flag = rng.choice(["191", "192"])
    cls = digits(4)
    price = str(rng.randrange(1, 100000))
    priced = flag + cls + price.zfill(5)
    return (isbn[:6] + "-" + isbn[6:] + "-" + flag + "-" + cls + "-" + price,
            ["EAN-13:" + isbn + check(isbn, 3), "EAN-13:" + priced + check(priced, 3)])

kinds = ["JAN", "JAN-OCR", "JAN-S", "JAN-S-OCR", "ISBN", "UPC-A", "UPC-E"]
seen = set()
with open(info, "wb") as f, open(expected, "w") as e:
    i = 0
    while i < n:
        kind = kinds[i % len(kinds)]
        data, want = line(kind)
        if data in seen:
            continue
        seen.add(data)
        fields = [kind, "0.0000", "0.0000", "0.0000", "100.0000", "22.8600", "OFF", "0.0000",
                  "ON", "ON", "ON", "", "", "", "\x89E", "OFF", "OFF", data, "line %d" % (i + 1)]
        f.write("\t".join(fields).encode("latin-1") + b"\r")
        e.write(data + "\t" + " ".join(want) + "\n")
        i += 1
PY

start=$(date +%s.%N)
"$bin/quennet" auto "$work/info.tsv" -o "$work/pile.svg" >"$work/transcript.txt" 2>&1 ||
  { cat "$work/transcript.txt"; exit 1; }
end=$(date +%s.%N)
echo "quennet auto: $lines lines in $(python3 -c "print(f'{$end - $start:.2f}')") s"
"$bin/check_auto_decode" "$work/pile.svg" "$work/expected.tsv" "$work"
