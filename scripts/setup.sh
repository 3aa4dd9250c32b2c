# Sourced by run.sh, test.sh and bench.sh: installs the Debian packages that are
# missing and configures a build folder. Safe to run again: it only does what
# is not done yet.

KOVRA_PACKAGES="cmake g++ make qt6-base-dev libgl-dev libgtest-dev googletest libgmock-dev libbenchmark-dev libpng-dev zlib1g-dev libdeflate-dev libhwy-dev fonts-dejavu-core fonts-dejavu-extra"
# The install check and the Debian package (xdg-utils and glib's gio answer
# the check's xdg-mime queries; the package itself needs neither).
KOVRA_PACKAGES="$KOVRA_PACKAGES desktop-file-utils appstream dpkg-dev man-db lintian shared-mime-info xdg-utils libglib2.0-bin"
# The install check drives the installed program on a virtual X display.
KOVRA_PACKAGES="$KOVRA_PACKAGES xvfb xauth xdotool"

kovra_install_missing() {
  local missing="" pkg
  for pkg in $KOVRA_PACKAGES "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $pkg"
    fi
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing || return 1
}

# kovra_configure DIR [cmake options...]
kovra_configure() {
  local dir="$1"; shift
  cmake -S "$KOVRA_ROOT" -B "$KOVRA_ROOT/$dir" "$@" >/dev/null || return 1
}

# Parallel jobs for builds and tests: KOVRA_JOBS, or every processor.
kovra_jobs() {
  if [ -n "${KOVRA_JOBS:-}" ]; then echo "$KOVRA_JOBS"; else nproc 2>/dev/null || echo 2; fi
}
