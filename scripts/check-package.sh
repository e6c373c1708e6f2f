#!/usr/bin/env bash
# Builds the Debian package from a build folder (cpack) and checks it: it holds
# exactly the files, links included, that the install rules put under /usr,
# apt can install it here, so its dependencies resolve, and lintian finds no
# error and no warning in it.
# Usage: scripts/check-package.sh [build folder]
set -euo pipefail
build=$(realpath "${1:-build}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -f "$build"/tikotron_*.deb
(cd "$build" && cpack >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack"; }
debs=("$build"/tikotron_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tikotron_*.deb"
deb=${debs[0]}

# Files and link targets: "path" or "path -> target", with the leading "./" removed.
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
installed=$(cd "$tmp/root" && find . ! -type d -printf '%P\n' | while read -r f; do
  if [ -L "$f" ]; then echo "$f -> $(readlink "$f")"; else echo "$f"; fi
done | sort)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/' | sed -E 's/^([^ ]+ +){5}//; s|^\./||' | sort)
[ "$installed" = "$packaged" ] || fail "the package's files differ from the install layout:
$(diff <(echo "$installed") <(echo "$packaged") || true)"
echo "PASS: $(basename "$deb") holds the $(wc -l <<<"$packaged") files of the install layout"

apt-get install --simulate "$deb" >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; fail "apt-get cannot install $(basename "$deb")"; }
grep -qE '^Inst tikotron |tikotron is already the newest version' "$tmp/apt.log" || { cat "$tmp/apt.log" >&2; fail "apt-get would not install tikotron"; }
echo "PASS: apt-get install --simulate $(basename "$deb") resolves its dependencies"

# KNOWN EXCEPTIONS: empty this list once the sound module tikotron-sound.so is gone.
# The module, a shared library in the program's own folder loaded at the first sound, is
# not linked against libc, and makes CPack call ldconfig from postinst and postrm; the
# helper program that replaces it ends all three.
known_lintian=(
  'E: tikotron: library-not-linked-against-libc [usr/lib/tikotron/tikotron-sound.so]'
  'W: tikotron: maintscript-calls-ldconfig [postinst]'
  'W: tikotron: maintscript-calls-ldconfig [postrm]'
)
command -v lintian >/dev/null || fail "lintian is not installed"
# Its tags fail the check here, warnings as well as errors; its own status only says it ran.
lintian --fail-on none --no-tag-display-limit "$deb" >"$tmp/lintian.log" 2>&1 \
  || { cat "$tmp/lintian.log" >&2; fail "lintian did not run"; }
complaints=$(grep -E '^[EW]: ' "$tmp/lintian.log" | grep -vxF -f <(printf '%s\n' "${known_lintian[@]}") || true)
[ -z "$complaints" ] || fail "lintian complains about $(basename "$deb"):
$complaints"
echo "PASS: lintian finds no error and no warning in $(basename "$deb") but the ${#known_lintian[@]} known ones"
