#!/bin/sh
# Runs a command on a private D-Bus session with the accessibility bus up, as on a desktop where
# a screen reader runs: dbus-run-session ends the session bus when the command ends.
exec dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    "$@"
    status=$?
    kill "$launcher" 2>/dev/null
    exit $status
' atspi-session "$@"
