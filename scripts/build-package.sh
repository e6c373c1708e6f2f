#!/usr/bin/env bash
# Builds the Debian package as Debian's own packages are built: in a build folder of its own
# (build-deb unless given), with the compiler and linker flags of dpkg-buildflags, all
# hardening features on, and no build type's flags of CMake's on top. Prints the package's path.
# Usage: scripts/build-package.sh [build folder]
set -euo pipefail
folder=$(realpath -m "${1:-$(dirname "$0")/../build-deb}")
cd "$(dirname "$0")/.."
command -v dpkg-buildflags >/dev/null || { echo "dpkg-buildflags is missing (package dpkg-dev)" >&2; exit 1; }

# Run here, so that the flags map this folder's paths to "." in the debugging information.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The time stamps in the package are the release's, as dpkg-buildpackage sets them.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l packaging/changelog -STimestamp)}
flag() { dpkg-buildflags --get "$1"; }
# CMake reads no CPPFLAGS: they go with the compiler's flags, as Debian's CMake builds do.
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$(flag CXXFLAGS) $(flag CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
cmake --build "$folder" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  --target tikotron_package_contents -- --no-print-directory >/dev/null
rm -f "$folder"/tikotron_*.deb
(cd "$folder" && cpack >cpack.log 2>&1) || { cat "$folder/cpack.log" >&2; exit 1; }
ls "$folder"/tikotron_*.deb
