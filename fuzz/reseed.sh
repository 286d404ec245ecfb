#!/usr/bin/env bash
# Renews the seed corpus kept in the tree (fuzz/corpus/<reader>) from the
# corpus grown by make fuzz (<build>/fuzz-corpus/<reader>): libFuzzer's
# -merge=1 keeps, besides the seeds written by hand (named files), one input
# for each code edge that no smaller input reaches, so the seeds stay small
# and reach all that the grown corpus reaches. The grown corpus stays where
# it is, outside the tree.
#   fuzz/reseed.sh [build-fuzz]
set -euo pipefail
build=${1:-build-fuzz}
root=$(cd "$(dirname "$0")/.." && pwd)
found=0
for exe in "$build"/fuzz/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  found=1
  name=$(basename "$exe")
  reader=${name#fuzz_}
  seeds="$root/fuzz/corpus/$reader"
  grown="$build/fuzz-corpus/$reader"
  fresh=$(mktemp -d)
  # The seeds written by hand have names; libFuzzer names its own by their SHA-1.
  if [ -d "$seeds" ]; then
    find "$seeds" -maxdepth 1 -type f -regextype posix-extended ! -regex '.*/[0-9a-f]{40}' -exec cp {} "$fresh"/ \;
  fi
  inputs=()
  [ -d "$seeds" ] && inputs+=("$seeds")
  [ -d "$grown" ] && inputs+=("$grown")
  # -use_counters=0: a new edge earns an input its place, a new hit count does not.
  if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$exe" -merge=1 -use_counters=0 \
         -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$fresh" "${inputs[@]}" >"$fresh.log" 2>&1; then
    tail -20 "$fresh.log" >&2
    rm -rf "$fresh" "$fresh.log"
    exit 1
  fi
  rm -rf "$seeds" "$fresh.log"
  mkdir -p "$(dirname "$seeds")"
  mv "$fresh" "$seeds"
  chmod 755 "$seeds"
  printf '%-12s %4s files %8s bytes\n' "$reader" "$(ls "$seeds" | wc -l)" "$(cat "$seeds"/* | wc -c)"
done
[ "$found" = 1 ] || { echo "no fuzz targets in $build/fuzz: run make fuzz first" >&2; exit 1; }
