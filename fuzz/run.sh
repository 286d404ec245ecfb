#!/usr/bin/env bash
# Runs every fuzz target for a bounded time and prints executions and findings.
# Each target reads the seeds kept in the tree (fuzz/corpus/<reader>, never
# written to) and grows its corpus in <build>/fuzz-corpus/<reader>, outside
# the tree; fuzz/reseed.sh renews the seeds from it.
set -u
build=${1:-build-fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
printf '%-22s %12s %8s %s\n' target executions seconds findings
for exe in "$build"/fuzz/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=$(basename "$exe")
  corpus="$build/fuzz-corpus/${name#fuzz_}"
  artifacts="$build/fuzz-findings/${name#fuzz_}/"
  mkdir -p "$corpus" "$artifacts"
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  log="$build/fuzz-findings/$name.log"
  start=$(date +%s)
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$exe" "$corpus" "$seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
    -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1
  rc=$?
  took=$(( $(date +%s) - start ))
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  [ -z "$execs" ] && execs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#')
  found=$(ls "$artifacts" 2>/dev/null | wc -l)
  printf '%-22s %12s %8s %s\n' "$name" "${execs:-?}" "$took" "$found"
  [ "$rc" -ne 0 ] && { status=1; tail -20 "$log"; }
done
exit $status
