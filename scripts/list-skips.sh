#!/bin/sh
# Lists every skipped test with its reason, from the log of the last ctest run
# (Testing/Temporary/LastTest.log), each after the name of its test program:
# programs skipped as a whole (in their initTestCase) and single test
# functions or rows skipped inside a program. Qt Test writes them as
# "SKIP   : tst_name::function(row) reason"; several programs built from one
# source share that name, so the program is taken from the log's heading.
log=${1:-Testing/Temporary/LastTest.log}
[ -f "$log" ] || exit 0
skips=$(awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); program = $0; next }
  /^SKIP   : / { sub(/^SKIP   : /, ""); print program ": " $0 }
' "$log" | sort -u)
[ -n "$skips" ] || exit 0
echo
echo "Skipped tests, with their reasons:"
printf '%s\n' "$skips" | sed 's/^/  /'
