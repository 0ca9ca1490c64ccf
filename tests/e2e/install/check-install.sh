#!/usr/bin/env bash
# The program finds the plug-ins that stand beside it: in a copy of the
# build's out/ and in a tree made by `cmake --install`, with the build's own
# folder still in place. One module is taken out of each, so a program that
# still read the build's folder would list it.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QUENNET_PLUGIN_DIR
export QUENNET_PREFS="$work/preferences"
expected=$(ls "$build/out/plugins"/*.so | wc -l)

check() {  # TREE: its bin/quennet lists every module of its plugins/ and no other
  local tree=$1
  rm "$tree/plugins/Quennet_ZIP_CS3.so"
  "$tree/bin/quennet" plugins >"$work/listed.txt"
  local listed
  listed=$(grep -c '^Quennet_' "$work/listed.txt" || true)
  if [ "$listed" -ne $((expected - 1)) ] || grep -q '^Quennet_ZIP_CS3' "$work/listed.txt"; then
    echo "$tree/bin/quennet listed $listed plug-ins, not the $((expected - 1)) beside it:"
    cat "$work/listed.txt"
    exit 1
  fi
  # And it runs a filter with them.
  (cd "$work" && "$tree/bin/quennet" new d.svg --text 100,700:490123456789 &&
    "$tree/bin/quennet" filter d.svg Quennet_JAN_CS3 -o j.svg)
  grep -q 'TB_KIND' "$work/j.svg"
}

cp -r "$build/out" "$work/copied"
check "$work/copied"
cmake --install "$build" --prefix "$work/installed" >/dev/null
check "$work/installed"
echo "copied and installed trees find their own plug-ins"
