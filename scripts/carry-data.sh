#!/usr/bin/env bash
# Carries a driver's data folder left in the build folder by an earlier
# version (which ran the program from there) over to VOPAL_HOME, once, by
# moving it: what is moved cannot be copied again later as a stale copy.
#   scripts/carry-data.sh install BUILD VOPAL_HOME   before installing
#   scripts/carry-data.sh clean   BUILD VOPAL_HOME   before deleting BUILD
# A build folder's DataBul holds the driver's own data only when it has a
# Config.ini: the build itself copies just the shipped lists there.
set -euo pipefail
mode=$1 build=$2 home=$3
old="$build/DataBul"
new="$home/DataBul"
[ -f "$old/Config.ini" ] || exit 0
if [ ! -e "$new" ]; then
  echo "Carrying the data of $old over to $new"
  mkdir -p "$home"
  mv "$old" "$new"
  exit 0
fi
# Both hold data: the one in use is VOPAL_HOME's; the other is the driver's
# too, and only they can say whether it is still wanted.
if [ "$mode" = clean ]; then
  cat >&2 <<MSG
Not deleting $build: $old holds data of an earlier version (Config.ini),
and $new is already there. Keep what you want of it (for example
  mv "$old" "$home/DataBul-from-build")
then run make clean again.
MSG
  exit 1
fi
exit 0
