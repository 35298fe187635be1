#!/usr/bin/env bash
# Makes the README's screenshots with the game itself: police-chase plays a short script in a
# window (under Xvfb when there is no display) and saves the picture. Writes
# docs/screenshots/menu.png, chase_day.png, chase.png (at night), scope.png and garage.png. Build first (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
chase="${POLICE_CHASE:-./build/${POLICE_PRESET:-release}/app/police-chase}"
[ -x "$chase" ] || { echo "screenshots: $chase is not built (scripts/setup.sh builds it)" >&2; exit 2; }
out=docs/screenshots
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

run() {  # NAME : plays $work/NAME.sim and saves $out/NAME.png
    local args=(--fresh --size 1280x720 --script "$work/$1.sim" --screenshot "$out/$1.png")
    if [ -n "${DISPLAY:-}" ]; then
        "$chase" "${args[@]}" >/dev/null
    else
        xvfb-run -a -s "-screen 0 1280x720x24" "$chase" "${args[@]}" >/dev/null
    fi
    echo "screenshots: $out/$1.png"
}

# The main menu, as the game opens on it after the splash; the title is brought up as the end
# of the live background's intro brings it.
cat >"$work/menu.sim" <<'SIM'
boot
run 8
call MenuManager Menu_Active
frames 2
SIM
run menu

# A chase by day from behind the police car, the built-in player after the biker.
cat >"$work/chase_day.sim" <<'SIM'
reset
set store.int.mode 1
set store.int.view 1
set store.int.Simulation_lvl 2
load "Game Play"
autoplay on
run 25
set engine.quality 2
SIM
run chase_day

# A chase at night, the built-in player closing in on the bikers of the busiest level.
cat >"$work/chase.sim" <<'SIM'
reset
set store.int.mode 2
set store.int.view 2
set store.int.Simulation_lvl_night 11
load "Game Play"
autoplay on
run 20
set engine.quality 2
SIM
run chase

# The sniper scope zoomed in over the city by day, aimed down at the streets.
cat >"$work/scope.sim" <<'SIM'
reset
set store.int.mode 3
set store.int.view 1
set store.int.Shooting_lvl 4
set store.int.Unlock_shooting 4
load "Game Play"
run 1
window tap @Canvas/instruction/ok_btn
run 6
set @Heli_Camera_4#SniperGun.aimDirection (0.25, -0.93, 0.25)
set weapon.zooming true
set weapon.zoomIndex 2
set engine.quality 2
frames 2
SIM
run scope

# The garage: the car store's showcase turning the selected car on its stage.
cat >"$work/garage.sim" <<'SIM'
reset
load "Main Menu"
frames 1
call MenuManager play
frames 1
click @simulationdayimg
click @mode_confirm
run 3
set engine.quality 2
frames 2
SIM
run garage
