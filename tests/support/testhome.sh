#!/bin/sh
# Starts a test in a home and per-user folders of its own, made empty first:
#   sh testhome.sh <folder of the test's homes> <command> [<argument>...]
# Only that folder is emptied, just before its test starts: a second ctest run
# in the same build leaves the homes of the other run's tests alone. What a
# test or a program it starts keeps for its user (Qt's file dialog history,
# the window manager's log, the caches and sockets of the desktop's services)
# stays there, and nothing in the home of whoever runs the tests is read or
# written. The command replaces this shell: ctest sees its output, its exit
# status and its end as the test's.
set -e
folder=$1
shift
if [ -e "$folder" ]; then
  # A test may leave a folder it made unreadable or unwritable behind.
  chmod -R u+rwX "$folder" 2>/dev/null || true
  rm -rf "$folder"
fi
mkdir -p "$folder/home" "$folder/config" "$folder/cache" "$folder/data" "$folder/state"
# The runtime folder is the user's alone, as the services that keep their
# sockets there require.
mkdir -m 700 "$folder/runtime"
HOME=$folder/home
XDG_CONFIG_HOME=$folder/config
XDG_CACHE_HOME=$folder/cache
XDG_DATA_HOME=$folder/data
XDG_STATE_HOME=$folder/state
XDG_RUNTIME_DIR=$folder/runtime
export HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
exec "$@"
