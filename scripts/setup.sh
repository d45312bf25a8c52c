#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the editor need. Quick when
# they are all present. Pass --fuzz to add clang for the fuzz harnesses.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev libqt6webenginewidgets6 libqscintilla2-qt6-dev
  libtidy-dev libtidy5deb1
  qt6-tools-dev libqt6help6 libqt6sql6-sqlite qt6-documentation-tools
  libgl1-mesa-dev qt6-qpa-plugins qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-xkb-utils openbox xdotool fonts-dejavu-core time
  dbus-daemon at-spi2-core
  desktop-file-utils libxml2-utils shared-mime-info dpkg-dev
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Run as root or install sudo." >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
