#!/usr/bin/env bash
# Help.pdf is the same, byte for byte, whenever and wherever it is rendered: two renderings at
# other times of day, in other time zones, give the same file, dated the release's date, or
# SOURCE_DATE_EPOCH when that is set; a SOURCE_DATE_EPOCH that is no number stops the build.
# Arguments: the renderer, the help's source and the release's date (RFC 2822).
set -euo pipefail
render=$1 source=$2 release=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$tmp
faketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$faketime" ] || fail "libfaketime is not installed (package faketime)"

# Renders at the wall-clock time and zone given; the rest of the arguments go to env.
render_at() { # OUTPUT TIME ZONE [NAME=VALUE...]
  local output=$1 time=$2 zone=$3
  shift 3
  env LD_PRELOAD="$faketime" FAKETIME="@$time" TZ="$zone" "$@" "$render" "$source" "$output" "$release" \
    || fail "rendering $output at $time ($zone)"
}
created() { pdfinfo -isodates "$1" | sed -n 's/^CreationDate: *//p'; }

render_at "$tmp/first.pdf" "2026-03-01 08:15:00" UTC
render_at "$tmp/second.pdf" "2031-07-19 23:59:58" Europe/Prague
cmp "$tmp/first.pdf" "$tmp/second.pdf" || fail "two renderings of the same source differ"
expected=$(date -u -d "$release" +%Y-%m-%dT%H:%M:%SZ)
[ "$(created "$tmp/first.pdf")" = "$expected" ] \
  || fail "Help.pdf is dated $(created "$tmp/first.pdf"), not the release's $expected"
pass "two renderings at other times and zones are the same bytes, dated $expected"

render_at "$tmp/epoch.pdf" "2031-07-19 23:59:58" America/New_York SOURCE_DATE_EPOCH=1700000000
[ "$(created "$tmp/epoch.pdf")" = 2023-11-14T22:13:20Z ] \
  || fail "SOURCE_DATE_EPOCH=1700000000 gives the date $(created "$tmp/epoch.pdf")"
pass "SOURCE_DATE_EPOCH dates Help.pdf"

if SOURCE_DATE_EPOCH=yesterday "$render" "$source" "$tmp/bad.pdf" "$release" 2>"$tmp/bad.log"; then
  fail "a SOURCE_DATE_EPOCH that is no number was taken"
fi
grep -q SOURCE_DATE_EPOCH "$tmp/bad.log" || fail "the renderer's error does not name SOURCE_DATE_EPOCH: $(cat "$tmp/bad.log")"
[ ! -e "$tmp/bad.pdf" ] || fail "a Help.pdf was written with a bad SOURCE_DATE_EPOCH"
pass "a SOURCE_DATE_EPOCH that is no number stops the rendering, naming it"
