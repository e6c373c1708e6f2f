#!/usr/bin/env bash
# `cmake --install` into a temporary folder puts exactly the expected files, the desktop
# entry and the metainfo pass their validators, and they name what is installed.
# Arguments: the build folder and the project's version.
set -euo pipefail
build=$1 version=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
usr=$tmp/root/usr
metainfo_id=example.tikotron.Tikotron

expected=(
  bin/tikotron
  lib/tikotron/Help.pdf
  lib/tikotron/tikotron
  lib/tikotron/tikotron-sound
  lib/tikotron/tikotron-wake
  share/applications/tikotron.desktop
  share/icons/hicolor/scalable/apps/tikotron.svg
  share/metainfo/$metainfo_id.metainfo.xml
  share/doc/tikotron/copyright
  share/doc/tikotron/changelog.gz
  share/man/man1/tikotron.1.gz
  share/man/cs/man1/tikotron.1.gz
  share/lintian/overrides/tikotron
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/tikotron.png")
done
installed=$(cd "$tmp/root" && find . ! -type d | sed 's|^\./||' | sort)
wanted=$(printf 'usr/%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$installed") || true)"
pass "exactly the expected files"

# The program and its help share one folder, and the command on PATH leads there.
[ -L "$usr/bin/tikotron" ] || fail "bin/tikotron is not a link"
[ "$(readlink -f "$usr/bin/tikotron")" = "$(readlink -f "$usr/lib/tikotron/tikotron")" ] \
  || fail "bin/tikotron leads to $(readlink "$usr/bin/tikotron")"
[ -x "$usr/lib/tikotron/tikotron" ] || fail "the program is not executable"
[ "$(head -c 5 "$usr/lib/tikotron/Help.pdf")" = "%PDF-" ] || fail "Help.pdf is not a PDF"
pass "program and Help.pdf together, bin/tikotron leads to them"

# The sound plays in a helper of its own: the clock itself links no sound library.
helper=$usr/lib/tikotron/tikotron-sound
[ -x "$helper" ] || fail "the sound helper is not executable"
readelf -d "$helper" | grep -q 'NEEDED.*libQt6Multimedia' || fail "the sound helper does not link Qt Multimedia"
! readelf -d "$usr/lib/tikotron/tikotron" | grep -qiE 'NEEDED.*(multimedia|gst|pulse|asound)' \
  || fail "the clock links a sound library: $(readelf -d "$usr/lib/tikotron/tikotron" | grep NEEDED)"
pass "the sound helper beside the program, the clock free of sound libraries"

# The wake helper holds a capability: it links no Qt, nor anything else of the clock's.
wake=$usr/lib/tikotron/tikotron-wake
[ -x "$wake" ] || fail "the wake helper is not executable"
needed=$(readelf -d "$wake" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
! grep -qiE 'qt|xcb|dbus|pulse|gst' <<<"$needed" || fail "the wake helper links $needed"
pass "the wake helper beside the program, linking no Qt ($needed)"

# Each PNG is a PNG of its folder's size (width and height are bytes 16-23 of the header).
for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/tikotron.png
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "${size}x${size} icon is ${w}x${h}"
done
pass "icon PNGs of their sizes"

desktop=$usr/share/applications/tikotron.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = tikotron ] || fail "Exec is '$(entry Exec)'"
[ "$(entry Icon)" = tikotron ] || fail "Icon is '$(entry Icon)'"
[ "$(entry Categories)" = "Utility;Clock;" ] || fail "Categories are '$(entry Categories)'"
[ -n "$(entry 'Name\[cs\]')" ] && [ -n "$(entry 'Comment\[cs\]')" ] || fail "no Czech name or comment"
pass "desktop entry valid, starting bin/tikotron with the installed icon"

metainfo=$usr/share/metainfo/$metainfo_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$tmp/validate.log" 2>&1 || { cat "$tmp/validate.log"; fail "appstreamcli validate"; }
grep -q "<id>$metainfo_id</id>" "$metainfo" || fail "the metainfo's file name is not its id"
grep -q '<launchable type="desktop-id">tikotron.desktop</launchable>' "$metainfo" || fail "launchable"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release entry for version $version"
pass "metainfo valid, launching the desktop entry, at version $version"

# man finds the Czech page for Czech and the English one otherwise; each renders without a
# warning, the English one in plain ASCII even in the C locale, the Czech one keeping its
# letters with a háček (UTF-8 declared in the page and implied by its folder).
export MANPATH=$usr/share/man MANPAGER=cat MANWIDTH=80
[ "$(LC_ALL=C man -w tikotron)" = "$usr/share/man/man1/tikotron.1.gz" ] || fail "man -w tikotron gives $(LC_ALL=C man -w tikotron)"
[ "$(LC_ALL=C man -L cs -w tikotron)" = "$usr/share/man/cs/man1/tikotron.1.gz" ] || fail "man -L cs -w tikotron gives $(LC_ALL=C man -L cs -w tikotron)"
render_man() { # LOCALE PAGE
  LC_ALL=$1 man -l "$2" >"$tmp/man.txt" 2>"$tmp/man.err" || fail "man -l $2 under $1"
  [ ! -s "$tmp/man.err" ] || fail "man -l $2 under $1 warns: $(cat "$tmp/man.err")"
}
render_man C "$usr/share/man/man1/tikotron.1.gz"
grep -q '^NAME' "$tmp/man.txt" || fail "the English manual page has no NAME"
! LC_ALL=C grep -q '[^ -~]' "$tmp/man.txt" || fail "the English manual page is not plain ASCII under the C locale"
render_man C.UTF-8 "$usr/share/man/cs/man1/tikotron.1.gz"
grep -q 'Uživatelské příkazy' "$tmp/man.txt" && grep -q '^POUŽITÍ' "$tmp/man.txt" && grep -q 'na plochu s budíkem' "$tmp/man.txt" \
  || fail "the Czech manual page loses its letters: $(head -4 "$tmp/man.txt")"
pass "manual pages: Czech under share/man/cs/man1, English under share/man/man1, both clean"
