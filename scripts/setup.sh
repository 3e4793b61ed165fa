#!/usr/bin/env bash
# Installs what the program and its tests need (Debian 12), then configures and builds.
# Every step runs only when it is missing, so a second run costs only the build.
# --no-build: install only, build nothing (scripts/package builds its own tree).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${PELVARIN_BUILD_DIR:-$top/build}
packages=(cmake g++ make qt6-base-dev qt6-webengine-dev libgl-dev libxcb1-dev xvfb xauth openbox
          fonts-arphic-uming fonts-wqy-zenhei qt6-translations-l10n xdg-utils libgtk-3-bin
          qt6-declarative-dev qml6-module-qtquick qml6-module-qtwebengine
          qml6-module-qtqml-workerscript
          dbus at-spi2-core python3-pyatspi xdotool
          clang libclang-rt-14-dev
          dpkg-dev file desktop-file-utils appstream man-db groff-base
          debhelper lintian strace mmdebstrap)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

[ "${1:-}" = --no-build ] && exit 0
cmake -S "$top" -B "$build" ${PELVARIN_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
