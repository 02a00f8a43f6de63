#!/usr/bin/env bash
# scripts/play on a copy of the tree with a broken source: it fails, shows the compiler's error
# and says in one line that the build failed, and does not start the game.
set -euo pipefail
root=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/dunmere-play-failure-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/src" -xf -
# The first source the build compiles, so the build stops early.
broken=engine/async/BlockPool.cpp
echo 'int brokenOnPurpose = ;' >>"$work/src/$broken"

status=0
JOBS=2 "$work/src/scripts/play" --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt" || status=$?
fail() { echo "play-build-failure: $1"; echo "--- stdout"; cat "$work/out.txt"; echo "--- stderr"; tail -40 "$work/err.txt"; exit 1; }
[ "$status" -ne 0 ] || fail "scripts/play exited 0"
grep -q "BlockPool.cpp:[0-9]*:[0-9]*: error: expected primary-expression" "$work/err.txt" || fail "the compiler's error is not shown"
[ "$(grep -c '^play: the build failed' "$work/err.txt")" -eq 1 ] || fail "no one line saying the build failed"
[ "$(tail -1 "$work/err.txt" | cut -c1-22)" = "play: the build failed" ] || fail "the build-failed line is not the last"
[ ! -s "$work/out.txt" ] || fail "the game printed something"
[ ! -e "$work/data" ] || fail "the game ran"
echo "play-build-failure: passed"
