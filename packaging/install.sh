#!/bin/sh
# Installs the suite under a prefix: the programs and the installation files
# in PREFIX/lib/horistell, the launcher in PREFIX/bin, the desktop entry and
# the icons under PREFIX/share. Run by `make install`.
#
# Usage: install.sh <build folder> <prefix>
set -eu
build=$1
prefix=$2
src=$(cd "$(dirname "$0")/.." && pwd)
lib="$prefix/lib/horistell"

mkdir -p "$lib/bin" "$lib/data" "$prefix/bin" "$prefix/share/applications"
# The programs of the suite: everything the build puts in bin/ but the
# test and benchmark programs.
for p in "$build"/bin/*; do
  b=$(basename "$p")
  case "$b" in test_*|bench_*|fuzz_*|glyphgen|icongen|make_*|stelbeam*) continue ;; esac
  [ -f "$p" ] && [ -x "$p" ] || continue
  install -m 755 "$p" "$lib/bin/$b"
done
# The installation files: data/ and what the build draws (glyphs, pictures).
for f in "$src"/data/* "$build"/data/*; do
  [ -f "$f" ] || continue
  install -m 644 "$f" "$lib/data/$(basename "$f")"
done
install -m 755 "$src/packaging/horistell" "$prefix/bin/horistell"
install -m 644 "$src/packaging/horistell.desktop" "$prefix/share/applications/horistell.desktop"
for icon in "$build"/icons/horistell-*.png; do
  n=$(basename "$icon" .png); n=${n#horistell-}
  mkdir -p "$prefix/share/icons/hicolor/${n}x${n}/apps"
  install -m 644 "$icon" "$prefix/share/icons/hicolor/${n}x${n}/apps/horistell.png"
done
# Let the desktop see the new entry and icon at once where it can.
command -v update-desktop-database >/dev/null 2>&1 &&
  update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
command -v gtk-update-icon-cache >/dev/null 2>&1 &&
  gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" 2>/dev/null || true
echo "installed under $prefix (start with $prefix/bin/horistell)"
