#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (only those
# missing), then configures and builds into build/. Idempotent; fast when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libicu-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libwmf-dev
  libcups2-dev cups printer-driver-cups-pdf fonts-liberation2
  xvfb xauth xdotool imagemagick poppler-utils fonts-dejavu-core
  clang libclang-rt-14-dev
  librsvg2-bin desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  clang-format python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installation des paquets manquants : ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
# Options given are applied to an existing build folder too (CI turns warnings into errors).
if [ ! -f "$BUILD_DIR/build.ninja" ] || [ -n "${CMAKE_EXTRA_ARGS:-}" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA_ARGS:-}
fi
cmake --build "$BUILD_DIR" -j"$(nproc)"
