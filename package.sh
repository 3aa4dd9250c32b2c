#!/usr/bin/env bash
# Builds the Debian package kovra_VERSION_ARCH.deb in build-package/ and copies
# it to the top of the repository. Install it with: sudo apt install ./kovra_*.deb
# The maintainer is KOVRA_MAINTAINER="Name <address>", or else DEBFULLNAME and
# DEBEMAIL, or else the git identity of the tree.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

# dpkg-shlibdeps (dpkg-dev) finds the package's library dependencies.
kovra_install_missing dpkg-dev
kovra_configure build-package -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=OFF -DKOVRA_SANITIZE=OFF \
  "-DKOVRA_MAINTAINER=${KOVRA_MAINTAINER:-}"
if grep -q '^set(CPACK_DEBIAN_PACKAGE_MAINTAINER "")' "$KOVRA_ROOT/build-package/CPackConfig.cmake"; then
  echo "No maintainer: set KOVRA_MAINTAINER=\"Name <address>\" (or DEBFULLNAME and DEBEMAIL)" >&2
  exit 1
fi
cmake --build "$KOVRA_ROOT/build-package" -j "$(kovra_jobs)"
rm -f "$KOVRA_ROOT"/build-package/kovra_*.deb
(cd "$KOVRA_ROOT/build-package" && cpack -G DEB >/dev/null)
cp "$KOVRA_ROOT"/build-package/kovra_*.deb "$KOVRA_ROOT/"
for deb in "$KOVRA_ROOT"/build-package/kovra_*.deb; do
  echo "wrote $KOVRA_ROOT/$(basename "$deb")"
  dpkg-deb --field "$deb" Package Version Architecture Maintainer Depends
  if command -v lintian >/dev/null; then
    lintian "$deb" 2>&1 | grep -v '^running with root privileges' || true
  fi
done
