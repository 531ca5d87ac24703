#!/bin/sh
# Charts at research scale on one core: hscalc over a CSV file of 100,000
# charts (the chart manager's exchange form) and hsreport over 10,000 of
# them with the interpretation, each pinned to one processor (taskset).
# The files go to a temporary folder (TMPDIR; /dev/shm for tmpfs).
# Usage: bench/batch/batch_scale.sh [build/bin] [charts for hscalc] [reports]
set -eu
bin=${1:-build/bin}
charts=${2:-100000}
reports=${3:-10000}
data=$(cd "$(dirname "$0")/../../data" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/hs_batch_XXXXXX")
trap 'rm -rf "$work"' EXIT
pin=""
command -v taskset >/dev/null && pin="taskset -c 0"

# Charts spread over 1700..2200 and the whole globe, every one valid.
make_csv() {  # count file
  awk -v n="$1" 'BEGIN {
    print "first_name,last_name,year,month,day,time,am_pm,place,region,country,latitude,longitude,zone"
    for (i = 0; i < n; i++) {
      y = 1700 + (i * 37) % 501; m = 1 + (i * 5) % 12; d = 1 + (i * 11) % 28
      h = 1 + (i * 7) % 12; mi = (i * 13) % 60; ap = (i % 2) ? "PM" : "AM"
      la = (i * 17) % 66; lo = (i * 43) % 180
      printf "ANN,P%d,%d,%d,%d,%d:%02d,%s,PLACE,REGION,COUNTRY,%d%s%02d,%d%s%02d,%d\r\n",
        i, y, m, d, h, mi, ap, la, (i % 3) ? "N" : "S", (i * 7) % 60, lo, (i % 5) ? "W" : "E", (i * 3) % 60,
        (i % 25) - 12
    }
  }' > "$2"
}

seconds() {  # command... -> wall seconds on stdout
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  echo "$start $end" | awk '{ printf "%.2f", $2 - $1 }'
}

make_csv "$charts" "$work/charts.csv"
t=$(seconds sh -c "$pin $bin/hscalc --houses 4 $work/charts.csv > $work/results.txt")
lines=$(wc -l < "$work/results.txt")
errors=$(grep -c '^error' "$work/results.txt" || true)
echo "hscalc: $lines charts from CSV in $t s on one core ($(echo "$lines $t" | awk '{ printf "%.0f", $1 / $2 }') charts/s), $errors refused"

mkdir "$work/data"
cp -p "$data"/* "$work/data/"  # kept times: installed files are not new
make_csv "$reports" "$work/reports.csv"
t=$(seconds sh -c "$pin $bin/hsreport --quiet --data $work/data --out $work/out --text --interp --houses 4 $work/reports.csv > $work/hsreport.txt")
written=$(ls "$work/out" | wc -l)
echo "hsreport: $written reports with the interpretation from CSV in $t s on one core ($(echo "$written $t" | awk '{ printf "%.0f", $1 / $2 }') reports/s)"
