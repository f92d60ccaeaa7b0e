#!/usr/bin/env bash
# Runs one tree's tests and keeps their counts for `make test`'s last line.
#
#   scripts/count-tests.sh COUNTS NAME COMMAND...   runs COMMAND (its output
#       shown as it comes), appends "NAME PASSED FAILED" to COUNTS, and exits
#       with COMMAND's status. The counts are read from CTest's summary
#       ("... 2 tests failed out of 358") or from ThreadSanitizer lines of the
#       Makefile's loop ("ThreadSanitizer: test_x passed" / "... FAILED").
#   scripts/count-tests.sh --summary COUNTS
#       prints "N passed, N failed" summed over the trees in COUNTS (and the
#       trees, on the line before), failing when any test failed.
set -uo pipefail

if [ "${1:-}" = "--summary" ]; then
  counts=$2
  [ -f "$counts" ] || { echo "0 passed, 0 failed (no tree ran)"; exit 1; }
  awk '{ trees = trees (trees ? ", " : "") $1 " " $2 "/" $2 + $3; p += $2; f += $3 }
       END { print "trees: " trees; print p " passed, " f " failed"; exit f > 0 }' "$counts"
  exit $?
fi

counts=$1 name=$2
shift 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -1) && [ -n "$summary" ]; then
  failed=${summary%% *}
  total=${summary##* }
  passed=$((total - failed))
else
  passed=$(grep -Ec '^ThreadSanitizer: .* passed$' "$log")
  failed=$(grep -Ec '^ThreadSanitizer: .* FAILED$' "$log")
fi
# A command that failed without a failing test (a crash, a build error) counts as one failure.
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
mkdir -p "$(dirname "$counts")"
echo "$name $passed $failed" >> "$counts"
exit "$status"
