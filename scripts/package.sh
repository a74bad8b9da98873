#!/usr/bin/env bash
# Builds the Debian package: configures a build folder for the prefix /usr with Debian's
# hardening flags, builds the game and its data, and lets cpack make football_VERSION_ARCH.deb,
# every file dated to the changelog's latest entry: the same source gives the same package.
#   bash scripts/package.sh [BUILD_DIR]      (default build-deb; prints the package's path)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
bash scripts/setup.sh >&2

eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# The build type None adds no flags of its own: the compiler gets Debian's, which write the
# source folder as "." in the debug notes; the build folder, wherever it is, is written
# "build", so that the game's build id, and with it the package, does not depend on it.
# Installing needs only the game and its files, not the tests and tools. A unity build (a few
# sources that each include several, the headers read once) compiles in half the time.
mkdir -p "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$(realpath "$build")=build" \
      -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_UNITY_BUILD=ON >&2
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target football assets packaging_docs >&2
rm -f "$build"/football_*.deb
(cd "$build" && cpack -G DEB) >&2
ls "$(realpath "$build")"/football_*.deb
