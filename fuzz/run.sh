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
  before=$(ls "$artifacts" 2>/dev/null)
  # The sanitizer's bookkeeping of each allocation (a reader makes a string
  # per line) took more of an input's time than the reader: a freed block is
  # held back for 16 MB of later allocations (a use after free is caught
  # within an input and many inputs later) instead of 256 MB, which made each
  # allocation a fresh page, and no stack is recorded at each allocation.
  # What is checked is the same; a finding is run again below with every
  # stack, for its report.
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=16:malloc_context_size=0 \
    "$exe" "$corpus" "$seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
    -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1
  rc=$?
  for found in $(ls "$artifacts" 2>/dev/null); do
    case "$before" in *"$found"*) continue ;; esac
    { echo "=== $found, again with every stack:"
      QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$exe" -timeout=10 -rss_limit_mb=2048 "$artifacts$found"
    } >>"$log" 2>&1
  done
  took=$(( $(date +%s) - start ))
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  [ -z "$execs" ] && execs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#')
  found=$(ls "$artifacts" 2>/dev/null | wc -l)
  printf '%-22s %12s %8s %s\n' "$name" "${execs:-?}" "$took" "$found"
  [ "$rc" -ne 0 ] && { status=1; tail -20 "$log"; }
done
exit $status
