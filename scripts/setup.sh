#!/usr/bin/env bash
# Installs what the program and its tests need (Debian 12), then configures and builds.
# What the build needs is the package's Build-Depends and what the program needs at run time
# its Depends, both read from debian/control; the list below holds only what the tests and
# scripts/run use besides. Every step runs only when something is missing, so a second run
# costs only the build.
# --no-build: install only, build nothing (scripts/package builds its own tree).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${PELVARIN_BUILD_DIR:-$top/build}
tools=(xvfb xauth openbox libxcb1-dev fonts-wqy-zenhei libgtk-3-bin
       dbus at-spi2-core python3-pyatspi xdotool
       clang libclang-rt-14-dev
       file desktop-file-utils appstream appstream-util man-db groff-base
       lintian strace mmdebstrap imagemagick)

# The first choice of each group of the program's Depends, substitution variables left out.
runtime=$(awk '
    /^Package:/ { program = ($2 == "pelvarin") }
    program && /^[^ \t]/ { depends = /^Depends:/; sub(/^Depends:/, "") }
    program && depends { print }
' "$top/debian/control" | tr ',' '\n' | sed 's/|.*//; s/(.*//; s/^[[:space:]]*//; s/[[:space:]]*$//' |
    grep -v -e '^\$' -e '^$')

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get() {
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@"
}
updated=
update_once() {
    [ -n "$updated" ] || apt_get update
    updated=1
}

# dpkg-checkbuilddeps (dpkg-dev) says whether Build-Depends and build-essential are there.
if ! command -v dpkg-checkbuilddeps >/dev/null ||
    ! (cd "$top" && dpkg-checkbuilddeps >/dev/null 2>&1); then
    echo "setup: installing the build dependencies of debian/control"
    update_once
    apt_get install dpkg-dev
    (cd "$top" && apt_get build-dep ./)
fi

missing=()
for p in $runtime "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    update_once
    apt_get install "${missing[@]}"
fi

[ "${1:-}" = --no-build ] && exit 0
cmake -S "$top" -B "$build" ${PELVARIN_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
