#!/bin/sh
# Runs every fuzz target of a fuzz build for a bounded time each, starting
# from its seeds (the installed files) and its kept inputs. An input that
# finds a fault is written to tests/fuzz/regressions/<target>/, where the
# replay test of `make test` runs it from then on; the run then fails.
# Usage: run_fuzz.sh BUILD_DIR SECONDS_PER_TARGET
set -eu
build=$1
seconds=$2
src=$(cd "$(dirname "$0")" && pwd)
found=0
printf '%-15s %12s %10s %9s\n' target executions "per second" findings
for list in "$build"/fuzz-seeds/*.txt; do
  name=$(basename "$list" .txt)
  corpus="$build/corpus/$name"
  kept="$src/regressions/$name"
  mkdir -p "$corpus" "$kept"
  tr ';' '\n' < "$list" | while read -r seed; do
    [ -n "$seed" ] && [ -f "$seed" ] && cp "$seed" "$corpus/"
  done
  cp "$kept"/* "$corpus/" 2>/dev/null || true
  before=$(ls "$kept" | wc -l)
  log="$build/fuzz-$name.log"
  status=0
  "$build/bin/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$kept/" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  new=$(( $(ls "$kept" | wc -l) - before ))
  if [ "$status" -ne 0 ] && [ "$new" -eq 0 ]; then new=1; fi
  printf '%-15s %12s %10s %9s\n' "$name" "${runs:-?}" "${rate:-?}" "$new"
  if [ "$new" -ne 0 ]; then found=1; tail -40 "$log"; fi
done
exit $found
