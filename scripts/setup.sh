#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and non-interactive;
# run as root (or through sudo when it is available).
set -euo pipefail
packages=(
    cmake g++ make pkg-config python3 dpkg-dev file
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6svg6 qt6-charts-dev libqt6opengl6-dev
    libsqlite3-dev libsqlitecpp-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth imagemagick x11-apps x11-utils poppler-utils
    clang-format clang-format-14 desktop-file-utils appstream
    fonts-dejavu-core libgl1-mesa-dev libxkbcommon-dev
    poppler-utils
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
