#!/bin/sh
# Instructions per chart: ComputeChart (Placidus) against Swiss Ephemeris
# (Moshier) computing the same outputs over the same moments, both in one
# run, counted by callgrind (inclusive counts of the two loops).
# Usage: bench/astro/instructions.sh [build/bin/bench_astro] [charts]
set -eu
bench=${1:-build/bin/bench_astro}
n=${2:-5000}
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$bench" --count "$n" 2>"$out/log" >/dev/null
callgrind_annotate --inclusive=yes "$out/cg" > "$out/annotated"
count() { grep -m1 ":(anonymous namespace)::$1(long)" "$out/annotated" | awk '{ gsub(",", "", $1); print $1 }'; }
ours=$(count CountComputeChart)
swiss=$(count CountSwissEphemeris)
awk -v o="$ours" -v s="$swiss" -v n="$n" 'BEGIN {
  printf "Instructions per chart over %d charts: ComputeChart %.0f, Swiss Ephemeris %.0f; ratio %.1f\n",
    n, o / n, s / n, s / o }'
