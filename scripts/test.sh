#!/usr/bin/env bash
# Sets up what testing needs, builds and runs the whole test suite (unit tests, console
# scenarios, end-to-end scripts) through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
preset="${POLICE_PRESET:-release}"
ctest --preset "$preset"
