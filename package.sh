#!/usr/bin/env bash
# Builds the Debian package kovra_VERSION_ARCH.deb in build-package/ and copies
# it to the top of the repository. Install it with: sudo apt install ./kovra_*.deb
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

# dpkg-shlibdeps (dpkg-dev) finds the package's library dependencies.
kovra_install_missing dpkg-dev
kovra_configure build-package -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=OFF -DKOVRA_SANITIZE=OFF
cmake --build "$KOVRA_ROOT/build-package" -j "$(kovra_jobs)"
rm -f "$KOVRA_ROOT"/build-package/kovra_*.deb
(cd "$KOVRA_ROOT/build-package" && cpack -G DEB >/dev/null)
cp "$KOVRA_ROOT"/build-package/kovra_*.deb "$KOVRA_ROOT/"
for deb in "$KOVRA_ROOT"/build-package/kovra_*.deb; do
  echo "wrote $KOVRA_ROOT/$(basename "$deb")"
  dpkg-deb --field "$deb" Package Version Architecture Depends
done
