#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Does nothing when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qttest qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel  # the composer's image picker
  qt6-webengine-dev qml6-module-qtwebengine qml6-module-qtwebengine-controlsdelegates  # the browser section
  qt6-webchannel-dev qml6-module-qtwebchannel  # the dapp provider's channel
  libgl-dev libxkbcommon-dev
  python3-mnemonic  # only its English recovery-phrase word list, read at build time
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcrypto++-dev libboost-dev
  libqrcodegen-dev libssl-dev libsqlite3-dev libsecp256k1-dev
  libzxing-dev  # the QR scanner's decoder
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth desktop-file-utils
  fonts-noto-color-emoji  # the emoji fallback of reactions and message texts
  unicode-data  # the source of the emoji picker's table (scripts/make_emoji_table.py)
  clang libclang-rt-14-dev llvm lld  # lld links the instrumented builds
  dbus-daemon  # a private session bus for the desktop notification tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
