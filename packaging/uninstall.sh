#!/bin/sh
# Removes what install.sh put under a prefix. The users' data folders
# (~/.local/share/horistell) are theirs and stay.
#
# Usage: uninstall.sh <prefix>
set -eu
prefix=$1
rm -rf "$prefix/lib/horistell"
rm -f "$prefix/bin/horistell" "$prefix/share/applications/horistell.desktop"
for d in "$prefix"/share/icons/hicolor/*/apps; do
  [ -d "$d" ] || continue
  rm -f "$d/horistell.png"
done
echo "removed from $prefix (data folders left as they are)"
