#!/usr/bin/env bash
# Sets up what testing needs, builds and runs the whole test suite (unit tests, console
# scenarios, end-to-end scripts) through CTest; then names each skipped test with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
preset="${POLICE_PRESET:-release}"
status=0
ctest --preset "$preset" || status=$?
# CTest lists a skipped test without the reason the test gave.
log="build/$preset/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
    awk '/: Skipped$/ { getline why }
         /^\[  SKIPPED \] / && why != "" { print "test: " $4 " skipped: " why; why = "" }' "$log"
fi
exit "$status"
