#!/usr/bin/env bash
# The window under a virtual display: it opens, runs 120 frames, takes a screenshot and closes
# cleanly. Exits 77 (skipped) without xvfb-run.
set -euo pipefail
dunmere=$1
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is missing (scripts/setup installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x1280x24" \
  "$dunmere" --window --frames 120 --screenshot "$work/shot.png" --data-dir "$work/data" --fresh >"$work/out.txt"
grep -q "^stopped at frame 120 " "$work/out.txt" || { echo "the window did not run 120 frames"; tail -5 "$work/out.txt"; exit 1; }
# A PNG starts with its eight-byte signature.
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG written"; exit 1; }
echo "window ran 120 frames and wrote $(stat -c %s "$work/shot.png") bytes of screenshot"
