#!/bin/sh
# RUNEDIT.BAT: the chart program hands a text report over to this script
# and ends. It opens REPORT.TXT of the run folder in the user's editor
# (through NOTEPAD), waits for it, and starts the chart program again.
cd "$(dirname "$0")" || exit 1
./NOTEPAD REPORT.TXT
exec ./HSTEL
