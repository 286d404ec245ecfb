#!/bin/sh
# Lists every skipped test with its reason, from the log of the last ctest run
# (Testing/Temporary/LastTest.log): test programs skipped as a whole (in their
# initTestCase) and single test functions or rows skipped inside a program.
# Qt Test writes them as "SKIP   : tst_name::function(row) reason".
log=${1:-Testing/Temporary/LastTest.log}
[ -f "$log" ] || exit 0
skips=$(sed -n 's/^SKIP   : //p' "$log" | sort -u)
[ -n "$skips" ] || exit 0
echo
echo "Skipped tests, with their reasons:"
printf '%s\n' "$skips" | sed 's/^/  /'
