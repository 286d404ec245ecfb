#!/usr/bin/env bash
# The skip list below the test summary names the program of each skip: the
# window-fit programs share one source, so Qt Test's own name cannot tell
# them apart.
#   tst_listskips.sh <source folder> <scratch folder>
set -uo pipefail
src=$1 work=$2
mkdir -p "$work"
log="$work/LastTest.log"
cat > "$log" <<'LOG'
1/2 Testing: tst_windowfit_reduced
1/2 Test: tst_windowfit_reduced
Output:
----------------------------------------------------------
SKIP   : TestWindowFit::scaleSwitch() the scale switch is the standard editor's
<end of output>
2/2 Testing: tst_windowfit_between
2/2 Test: tst_windowfit_between
Output:
----------------------------------------------------------
SKIP   : TestWindowFit::scaleSwitch() the scale switch is the standard editor's
<end of output>
LOG
out=$(sh "$src/scripts/list-skips.sh" "$log")
rm -rf "$work"
fails=0
for program in tst_windowfit_reduced tst_windowfit_between; do
  printf '%s\n' "$out" | grep -q "^  $program: TestWindowFit::scaleSwitch() the scale switch" ||
    { echo "FAIL: $program's skip is not listed under its name:"; printf '%s\n' "$out"; fails=1; }
done
[ $fails -eq 0 ] && echo "skip list: every skip under its program"
exit $fails
