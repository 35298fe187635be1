#!/usr/bin/env bash
# Sets up, builds and runs the game. Until the windowed game exists this is a headless demo
# run of police-sim; extra arguments go to police-sim.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ $# -eq 0 ]; then set -- --demo; fi
exec ./build/release/app/police-sim "$@"
