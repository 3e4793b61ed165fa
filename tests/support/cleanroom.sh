#!/bin/sh
# A clean Debian 12 system for a test, as a new user's machine is: a minimal root made by
# mmdebstrap with apt's sources and download settings of this machine, into which apt installs
# one package file (pulling in what it depends on) and then the test's own tools.
#
#   cleanroom.sh make ROOT DEB [TOOL...]   makes ROOT; ROOT/var/tmp/with-program and
#                                          ROOT/var/tmp/with-tools list the packages installed
#                                          after the package and after the tools
#   cleanroom.sh run ROOT UID CMD [ARG...] runs CMD inside ROOT as the user UID, with its own
#                                          /proc, /dev, /dev/shm and /sys that end with it
#
# PELVARIN_CLEANROOM_CACHE names a folder that keeps the downloaded packages between runs.
# Needs root.
set -eu
what=$1
root=$2
shift 2

case $what in
make)
    deb=$(readlink -f "$1")
    shift
    set -- "$deb" "$@"
    mirrors=
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -s "$f" ] && mirrors="$mirrors $f"
    done
    aptopts=
    for f in /etc/apt/apt.conf.d/*; do
        grep -q '^Acquire::' "$f" 2>/dev/null && aptopts="$aptopts --aptopt=$f"
    done
    cache=${PELVARIN_CLEANROOM_CACHE:-}
    cachehooks=
    if [ -n "$cache" ]; then
        mkdir -p "$cache"
        cachehooks="--skip=download/empty --skip=essential/unlink"
    fi
    tools=$(shift; echo "$@")
    # The user, with a shadow entry (no password) so that su (autopkgtest --user) takes it.
    user='echo "user:x:1000:1000::/home/user:/bin/sh" >> "$1/etc/passwd";
          echo "user:*:20000:0:99999:7:::" >> "$1/etc/shadow";
          echo "user:x:1000:" >> "$1/etc/group";
          mkdir -p "$1/home/user" "$1/run/user/1000";
          chown 1000:1000 "$1/home/user" "$1/run/user/1000"; chmod 700 "$1/run/user/1000"'
    apt='env DEBIAN_FRONTEND=noninteractive apt-get install -y -q'
    # shellcheck disable=SC2086
    mmdebstrap --variant=apt --mode=root --format=directory $aptopts $cachehooks \
        ${cache:+--setup-hook="mkdir -p \"\$1/var/cache/apt/archives\""} \
        ${cache:+--setup-hook="sync-in $cache /var/cache/apt/archives"} \
        --customize-hook="copy-in $deb /tmp" \
        --customize-hook="chroot \"\$1\" $apt /tmp/$(basename "$deb") >/dev/null" \
        --customize-hook='chroot "$1" dpkg-query -W -f="\${Package}\n" > "$1/var/tmp/with-program"' \
        --customize-hook="chroot \"\$1\" $apt --no-install-recommends $tools >/dev/null" \
        --customize-hook='chroot "$1" dpkg-query -W -f="\${Package}\n" > "$1/var/tmp/with-tools"' \
        ${cache:+--customize-hook="sync-out /var/cache/apt/archives $cache"} \
        --customize-hook="rm -f \"\$1/tmp/$(basename "$deb")\"" \
        --customize-hook="$user" \
        bookworm "$root" $mirrors
    ;;
run)
    uid=$1
    shift
    # A mount namespace of its own: nothing mounted here is seen outside or outlives the
    # command.
    exec unshare --mount --propagation private -- sh -c '
        root=$1; uid=$2; shift 2
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
        mount -t sysfs sysfs "$root/sys"
        # The runtime folder a login would have made: the user'"'"'s alone.
        mkdir -p "$root/run/user/$uid"
        chown "$uid:$uid" "$root/run/user/$uid"
        chmod 700 "$root/run/user/$uid"
        home=$(awk -F: -v u="$uid" "\$3 == u { print \$6 }" "$root/etc/passwd")
        exec chroot --userspec="$uid:$uid" "$root" /usr/bin/env -i HOME="${home:-/}" \
            PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="/run/user/$uid" \
            DISPLAY="${DISPLAY:-}" PELVARIN_TEST_TAG="${PELVARIN_TEST_TAG:-}" "$@"
    ' sh "$root" "$uid" "$@"
    ;;
*)
    echo "usage: cleanroom.sh make ROOT DEB [TOOL...] | run ROOT UID CMD [ARG...]" >&2
    exit 2
    ;;
esac
