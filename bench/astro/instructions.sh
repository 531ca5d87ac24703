#!/bin/sh
# Instructions per chart: ComputeChart (Placidus) against Swiss Ephemeris
# (Moshier) computing the same outputs, counted by callgrind over the same
# moments in one run. Usage: bench/astro/instructions.sh [build/bin/bench_astro] [charts]
set -eu
bench=${1:-build/bin/bench_astro}
n=${2:-20000}
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {  # function name pattern -> instructions collected inside it
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect="$1" \
    "$bench" --count "$n" 2>"$out/log" >/dev/null
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log"
}
ours=$(count '*CountComputeChart*')
swiss=$(count '*CountSwissEphemeris*')
awk -v o="$ours" -v s="$swiss" -v n="$n" 'BEGIN {
  printf "Instructions per chart over %d charts: ComputeChart %.0f, Swiss Ephemeris %.0f; ratio %.1f\n",
    n, o / n, s / n, s / o }'
