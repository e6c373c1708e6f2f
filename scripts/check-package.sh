#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own (scripts/build-package.sh: dpkg-buildflags,
# all hardening on) and checks it: it holds exactly the files, links included, that the install
# rules put under /usr, apt can install it here, so its dependencies resolve, and lintian finds
# no error, no warning and, even when pedantic, no missing hardening in it.
# Usage: scripts/check-package.sh [package build folder, build-deb unless given]
set -euo pipefail
folder=$(realpath -m "${1:-$(dirname "$0")/../build-deb}")
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$(scripts/build-package.sh "$folder" 2>"$tmp/build.log") || { cat "$tmp/build.log" >&2; fail "the package's build"; }
[ "$(wc -l <<<"$deb")" -eq 1 ] && [ -f "$deb" ] || fail "the package's build made no single tikotron_*.deb: $deb"
build=$(dirname "$deb")

# Files and link targets: "path" or "path -> target", with the leading "./" removed.
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
installed=$(cd "$tmp/root" && find . ! -type d -printf '%P\n' | while read -r f; do
  if [ -L "$f" ]; then echo "$f -> $(readlink "$f")"; else echo "$f"; fi
done | sort)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/' | sed -E 's/^([^ ]+ +){5}//; s|^\./||' | sort)
[ "$installed" = "$packaged" ] || fail "the package's files differ from the install layout:
$(diff <(echo "$installed") <(echo "$packaged") || true)"
echo "PASS: $(basename "$deb") holds the $(wc -l <<<"$packaged") files of the install layout"

# The sound helper's libraries are in the dependencies as the clock's are.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6multimedia6' <<<"$depends" || fail "the package does not depend on the sound helper's Qt Multimedia: $depends"
echo "PASS: the dependencies include the sound helper's libraries"

# The wake helper gets its one capability at installation, as Debian's own packages do.
grep -q 'libcap2-bin' <<<"$depends" || fail "the package does not depend on libcap2-bin for setcap: $depends"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./postinst >"$tmp/postinst" || fail "the package has no postinst"
grep -qx '    setcap cap_wake_alarm+ep /usr/lib/tikotron/tikotron-wake 2>/dev/null || true' "$tmp/postinst" ||
  fail "the postinst does not give the wake helper its capability: $(cat "$tmp/postinst")"
sh -n "$tmp/postinst" || fail "the postinst is no shell script"
echo "PASS: the postinst gives the wake helper CAP_WAKE_ALARM, with libcap2-bin in Depends"

apt-get install --simulate "$deb" >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; fail "apt-get cannot install $(basename "$deb")"; }
grep -qE '^Inst tikotron |tikotron is already the newest version' "$tmp/apt.log" || { cat "$tmp/apt.log" >&2; fail "apt-get would not install tikotron"; }
echo "PASS: apt-get install --simulate $(basename "$deb") resolves its dependencies"

command -v lintian >/dev/null || fail "lintian is not installed"
# Its tags fail the check here, warnings as well as errors, and any of its hardening tags, which
# it shows only when pedantic and with its informational tags; its own status only says it ran.
lintian --pedantic --display-info --fail-on none --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 \
  || { cat "$tmp/lintian.log" >&2; fail "lintian did not run"; }
complaints=$(grep -E '^[EW]: ' "$tmp/lintian.log" || true)
[ -z "$complaints" ] || fail "lintian complains about $(basename "$deb"):
$complaints"
echo "PASS: lintian finds no error and no warning in $(basename "$deb")"
hardening=$(grep -E '^[A-Z]: [^ ]+ hardening-' "$tmp/lintian.log" || true)
[ -z "$hardening" ] || fail "lintian --pedantic finds hardening missing in $(basename "$deb"):
$hardening"
echo "PASS: lintian --pedantic finds no hardening tag in $(basename "$deb")"
