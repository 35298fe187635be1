#!/usr/bin/env bash
# Sets up what playing needs, builds and runs the game: police-chase in a window when there is
# a display, else a headless demo run of police-sim, saying so. Extra arguments go to the
# program that runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
bin="./build/${POLICE_PRESET:-release}/app"
if [ -x "$bin/police-chase" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$bin/police-chase" "$@"
fi
if [ -x "$bin/police-chase" ]; then
    echo "play: no display here (DISPLAY is not set), so no window: running the headless demo instead"
else
    echo "play: police-chase is not built (SDL2 missing), so no window: running the headless demo instead"
fi
if [ $# -eq 0 ]; then set -- --demo; fi
exec "$bin/police-sim" "$@"
