#!/usr/bin/env bash
# Builds the Debian package build/package/padarray_<version>_amd64.deb: the
# tool alone (the "package" preset) with Debian's compiler and linker
# hardening flags, stripped, with its run-time dependencies worked out from
# the binary by dpkg-shlibdeps. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --package

# Debian's flags for packages, with all hardening (bind now as well). CMake
# reads CXXFLAGS and LDFLAGS only when it configures afresh.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake --preset package --fresh
cmake --build --preset package

rm -f build/package/padarray_*.deb
(cd build/package && cpack -G DEB)
ls build/package/padarray_*_amd64.deb
