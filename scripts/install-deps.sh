#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vexo need,
# and only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake git pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev strace
  xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core python3 openbox
  sway grim qt6-wayland libwayland-dev libxkbcommon-dev
  clang libclang-rt-14-dev clang-tidy cppcheck
  dpkg-dev file lintian devscripts help2man man-db appstream
  qt6-translations-l10n
  libpng-dev librsvg2-bin xclip wl-clipboard
  desktop-file-utils shared-mime-info libxml2-utils libglib2.0-bin
  dbus at-spi2-core python3-pyatspi
  orca
  libcairo2-dev libgif-dev libpaper-dev
  cups cups-client cups-filters-core-drivers poppler-utils python3-pil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
