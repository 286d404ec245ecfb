#!/usr/bin/env bash
# The data of an earlier version, left in the build folder, survives
# `make clean` and is carried over to VOPAL_HOME once, by a move, so that a
# later install elsewhere finds nothing stale to copy.
#   tst_carrydata.sh <source folder> <scratch folder>
set -uo pipefail
src=$1 work=$2
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
fresh() {
  rm -rf "$work"; mkdir -p "$work/build/DataBul"
  printf 'ListeGares\r\n' > "$work/build/DataBul/ListeGares.txt"
}
clean() { make -s -C "$src" clean BUILD="$work/build" VOPAL_HOME="$work/$1" > "$work/out" 2>&1; }

# The driver's settings in the build folder, no data folder in VOPAL_HOME.
fresh
printf '[Cartouche]\r\nNom=DUPONT\r\n' > "$work/build/DataBul/Config.ini"
clean home || fail "make clean refused: $(cat "$work/out")"
[ -d "$work/build" ] && fail "make clean left the build folder"
grep -q DUPONT "$work/home/DataBul/Config.ini" 2>/dev/null || fail "make clean lost Config.ini"
[ -f "$work/home/DataBul/ListeGares.txt" ] || fail "make clean lost a list"

# Both hold data: nothing is deleted, and the driver is told why.
fresh
printf 'old\r\n' > "$work/build/DataBul/Config.ini"
mkdir -p "$work/home/DataBul"; printf 'in use\r\n' > "$work/home/DataBul/Config.ini"
clean home && fail "make clean deleted data of an earlier version"
[ -f "$work/build/DataBul/Config.ini" ] || fail "the earlier data was deleted"
grep -q "in use" "$work/home/DataBul/Config.ini" || fail "the data in use was changed"
grep -q "DataBul" "$work/out" || fail "the refusal does not name the folder: $(cat "$work/out")"

# Only the shipped lists in the build folder: deleted, nothing carried.
fresh
clean home || fail "make clean refused a build folder without data: $(cat "$work/out")"
[ -d "$work/build" ] && fail "make clean left the build folder"
[ -e "$work/home" ] && fail "make clean carried shipped lists over"

# The install's carry-over is a move: a second install elsewhere copies nothing stale.
fresh
printf 'first\r\n' > "$work/build/DataBul/Config.ini"
"$src/scripts/carry-data.sh" install "$work/build" "$work/home" > /dev/null || fail "carry-over failed"
grep -q first "$work/home/DataBul/Config.ini" 2>/dev/null || fail "the install did not carry the data over"
"$src/scripts/carry-data.sh" install "$work/build" "$work/other" > /dev/null || fail "second carry-over failed"
[ -e "$work/other/DataBul" ] && fail "a later install copied the data carried over already"

rm -rf "$work"
[ $fails -eq 0 ] && echo "carry-over: all cases passed"
exit $((fails > 0))
