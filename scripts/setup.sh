#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
#   scripts/setup.sh            everything: the program, the tests and CI's tools
#   scripts/setup.sh program    only what building and running the program needs
set -euo pipefail
# What the program and its plug-ins need to build and run.
program=(
  cmake g++ ninja-build pkg-config binutils
  libcairo2-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libpugixml-dev libexpat1-dev libcli11-dev
  zlib1g-dev
  fonts-ocr-b fonts-ipafont-gothic python3-fonttools
)
# What the tests, the benchmarks and the formatting check add: test
# frameworks and the readers that open what the program writes.
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libzxing-dev zbar-tools chromium poppler-utils ghostscript librsvg2-bin mupdf-tools qpdf
  inkscape clang-format-14 git
)
case "${1:-all}" in
  program) packages=("${program[@]}") ;;
  all) packages=("${program[@]}" "${tests[@]}") ;;
  *)
    echo "usage: $0 [program|all]" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  # The program alone leaves out what Debian merely recommends beside its
  # packages (documentation, other compilers' tools, extra fonts).
  recommends=()
  [ "${1:-all}" = program ] && recommends=(--no-install-recommends)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${recommends[@]}" \
    "${missing[@]}"
fi
