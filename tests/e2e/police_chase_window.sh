# police-chase in a window under Xvfb: it starts and draws, a scripted chase plays in the
# window, the screenshot is a real picture with the HUD's icons on its buttons, clicks reach
# the buttons a player sees (and a button that is not interactable does nothing), keys drive
# the car, the mouse works the scope; without a sound card it says in one line that the
# sound is off, and without a display it says how to watch the game instead.
. "$(dirname "$0")/lib/console_checks.bash"
CHASE="$(dirname "$SIM")/police-chase"
if [ ! -x "$CHASE" ]; then
    echo "skipped: police-chase is not built here (no SDL2; scripts/setup.sh test installs it)"
    exit 77
fi
command -v xvfb-run >/dev/null || { fail "xvfb-run is missing (scripts/setup.sh installs xvfb)"; finish; }
export SDL_AUDIODRIVER=dummy
# Under the sanitizers: the display stack opens and closes system libraries at run time, and
# a leak inside one is reported from an "unknown module" that no suppression can name, so the
# windowed runs check memory errors but not leaks.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

# chase_run NAME [police-chase args...] : in a fresh X server of 1280x720.
chase_run() {
    local name="$1"
    shift
    # xvfb-run -a picks a free display number, but two tests starting X at the same moment can
    # pick the same one; the loser's server fails to start, and is tried again.
    local tries=0 code
    while :; do
        xvfb-run -a -s "-screen 0 1280x720x24" "$CHASE" "$@" >"$work/$name.out" 2>"$work/$name.err"
        code=$?
        tries=$((tries + 1))
        grep -q "^xvfb-run: error: Xvfb failed to start" "$work/$name.err" && [ "$tries" -lt 3 ] ||
            break
        sleep 1
    done
    echo "$code" >"$work/$name.code"
}
# colours FILE : how many different colours the PNG holds (0 when it is not a PNG).
# colours FILE X Y : the pixel's "R G B" instead (from the top-left corner).
colours() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
try:
    data = open(sys.argv[1], "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w, h, bpp = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            bpp = {2: 3, 6: 4}[ctype]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, prev, seen = zlib.decompress(idat), w * bpp, bytearray(w * bpp), set()
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if len(sys.argv) == 4 and y == int(sys.argv[3]):
            x = int(sys.argv[2]) * bpp
            print(line[x], line[x + 1], line[x + 2])
        if y % 4 == 0:
            seen.update(bytes(line[x:x + 3]) for x in range(0, stride, bpp * 4))
        prev = line
    if len(sys.argv) != 4:
        print(len(seen))
except Exception:
    print(0)
PY
}

# No display: one line that says so and names the headless demo; not a success.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$CHASE" --fresh >"$work/nodisplay.out" 2>"$work/nodisplay.err"
code=$?
[ "$code" -ne 0 ] || fail "nodisplay: exit code 0 without a display"
[ "$(wc -l <"$work/nodisplay.err")" = 1 ] || fail "nodisplay: not one line: $(cat "$work/nodisplay.err")"
expect_stderr_has nodisplay "police-sim --demo"

# A folder named as the store is refused, and stays as it was.
mkdir -p "$work/saves" && echo kept >"$work/saves/note"
chase_run store_folder --store "$work/saves" --quit-after 1
expect_code store_folder 2
expect_stderr_has store_folder "is a folder"
[ "$(cat "$work/saves/note" 2>/dev/null)" = kept ] || fail "store_folder: the folder was touched"

# A pipe named as the store is refused as well, and stays a pipe.
mkfifo "$work/pipe.db"
chase_run store_pipe --store "$work/pipe.db" --quit-after 1
expect_code store_pipe 2
expect_stderr_has store_pipe "is a named pipe"
[ -p "$work/pipe.db" ] || fail "store_pipe: the pipe was moved or replaced"

# A store another copy of the game is using: the window plays on the values it read, and at
# exit the log says the progress was not saved (police-sim here holds the store, fed a line
# at a time through a pipe until it is let go).
mkdir -p "$work/held"
printf 'set store.int.TotalCash 100\nframes 1\n' >"$work/hundred.sim"
sim_run hundred --store "$work/held/progress.db" --script "$work/hundred.sim"
mkfifo "$work/feed"
"$SIM" --store "$work/held/progress.db" <"$work/feed" >"$work/holder.out" 2>&1 &
holder=$!
exec 3>"$work/feed"
printf 'get store.int.TotalCash\n' >&3
for _ in $(seq 1 400); do grep -q '^store.int.TotalCash' "$work/holder.out" && break; sleep 0.05; done
printf 'expect store.int.TotalCash == 100\nset store.int.TotalCash 700\nframes 1\n' >"$work/held.sim"
chase_run held --store "$work/held/progress.db" --script "$work/held.sim"
exec 3>&-
wait "$holder"
expect_code held 0
expect_last_line held "1 passed, 0 failed"
expect_stderr_has held "error: progress not saved: $work/held/progress.db is in use by another copy of the game"
[ "$(tail -n 1 "$work/held.err")" = "error: progress not saved: $work/held/progress.db is in use by another copy of the game" ] ||
    fail "held: the not-saved line is not the last on stderr: $(cat "$work/held.err")"

# It starts: the splash screen plays for two seconds of real time and is saved at exit.
chase_run start --fresh --quit-after 2 --screenshot "$work/start.png"
expect_code start 0
[ -s "$work/start.png" ] || fail "start: no screenshot"

# No sound card: one line says the sound is off, and the sound library prints nothing of its
# own. ALSA with an empty configuration has no card on any machine, this one's or CI's.
: >"$work/no_cards.conf"
(
    export ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH="$work/no_cards.conf"
    chase_run silent --fresh --quit-after 1
)
expect_code silent 0
! grep -q "ALSA" "$work/silent.err" || fail "silent: ALSA's own errors: $(cat "$work/silent.err")"
[ "$(grep -c "sound is off" "$work/silent.err")" = 1 ] ||
    fail "silent: not one line saying the sound is off: $(cat "$work/silent.err")"

# A scripted chase in the window: the built-in player drives Lv.1 to its first arrest, and
# the picture is the city with its cars, not a blank frame.
cat >"$work/chase.sim" <<SIM
reset
set store.int.mode 1
set store.int.view 1
set store.int.Simulation_lvl 0
load "Game Play"
autoplay on
run 20
expect GameManager.Arrested_Gangster == 1
expect window.drawn > 10
expect window.width == 1280
SIM
chase_run chase --fresh --script "$work/chase.sim" --screenshot "$work/chase.png"
expect_code chase 0
expect_last_line chase "3 passed, 0 failed"
n="$(colours "$work/chase.png")"
[ "$n" -gt 20 ] || fail "chase: the screenshot has $n colours, not a picture"

# The HUD shows its icons: the pause button, just after the briefing, is two light bars, each
# as tall as half the 80 px button, on a dark plate. The left bar is 25 to 35 px into the
# button, which ends 20 px in from the right edge and starts 20 px down from the top; a
# label's letters are not that tall.
cat >"$work/hud.sim" <<SIM
reset
set store.int.mode 1
set store.int.Simulation_lvl 0
set store.int.view 1
load "Game Play"
frames 2
window tap @Canvas/instruction/ok_btn
frames 2
window tap @Canvas/instructionoffPanel/skip_btn
run 1
expect @Canvas/gameplay/pause_btn.activeInHierarchy == true
window screenshot $work/hud.png
SIM
chase_run hud --fresh --script "$work/hud.sim"
expect_code hud 0
bright() { [ "$(echo "$1" | awk '{print ($1 + $2 + $3 > 600) ? 1 : 0}')" = 1 ]; }
for y in 45 60 75; do
    bar="$(colours "$work/hud.png" 1210 $y)"
    bright "$bar" || fail "hud: no light bar of the pause icon at 1210,$y (it is $bar)"
done
gap="$(colours "$work/hud.png" 1220 60)"
! bright "$gap" || fail "hud: no dark plate between the pause icon's bars at 1220,60 (it is $gap)"

# Clicks and keys as a player's. The pause button sits 60 px in from the top-right corner,
# 80 px square: a click near its edge, but inside, pauses; the resume button then brings
# the game back. A click on it while it is not interactable does nothing at all.
cat >"$work/hands.sim" <<'SIM'
reset
set store.int.mode 1
set store.int.Simulation_lvl 0
set store.int.view 1
load "Game Play"
frames 2
window tap @Canvas/instruction/ok_btn
frames 2
expect @Canvas/instruction.activeInHierarchy == false
window tap @Canvas/instructionoffPanel/skip_btn
run 1
expect @Canvas/gameplay/pause_btn.activeInHierarchy == true
window click 1255 95
frames 1
expect @Canvas/pauspannel.activeInHierarchy == true
expect engine.timeScale == 0
window tap @Canvas/pauspannel/resume_btn
frames 1
expect @Canvas/pauspannel.activeInHierarchy == false
set @Canvas/gameplay/pause_btn#Button.interactable false
window click 1220 60
frames 1
expect @Canvas/pauspannel.activeInHierarchy == false
expect engine.timeScale == 1
# Outside the button, a click just left of it misses.
set @Canvas/gameplay/pause_btn#Button.interactable true
window click 1175 60
frames 1
expect @Canvas/pauspannel.activeInHierarchy == false
# The keyboard drives through the on-screen buttons: Up holds the gas, and the car goes.
expect vehicle.gasPressed == false
window key Up down
frames 1
expect vehicle.gasPressed == true
run 3
expect vehicle.player#CarController.speed > 4
window key Up up
window key Space down
run 3
window key Space up
expect vehicle.player#CarController.speed < 1
# H works the siren button that is shown, G the gear button: each key taps what a finger would.
expect vehicle.siren == true
window key H down
window key H up
frames 1
expect vehicle.siren == false
window key H down
window key H up
frames 1
expect vehicle.siren == true
window key G down
window key G up
frames 1
expect vehicle.gear == -1
# P pauses as the pause button does; Escape then resumes as the resume button does.
window key P down
window key P up
frames 1
expect @Canvas/pauspannel.activeInHierarchy == true
window key Escape down
window key Escape up
frames 1
expect engine.timeScale == 1
SIM
chase_run hands --fresh --script "$work/hands.sim"
expect_code hands 0
expect_last_line hands "18 passed, 0 failed"

# Two fingers at once on a touch screen: one holds the gas pedal while the other holds the
# left button; lifting one lets go of its control only.
cat >"$work/fingers.sim" <<'SIM'
reset
set store.int.mode 1
set store.int.Simulation_lvl 0
set store.int.view 1
load "Game Play"
frames 2
window tap @Canvas/instruction/ok_btn
frames 2
window tap @Canvas/instructionoffPanel/skip_btn
run 1
window finger 1 down @Gasbtn
window finger 2 down @left_btn
frames 1
expect vehicle.gasPressed == true
expect @left_btn#ControlButton.held == true
run 1
expect vehicle.gasPressed == true
expect @left_btn#ControlButton.held == true
window finger 1 up @Gasbtn
frames 1
expect vehicle.gasPressed == false
expect @left_btn#ControlButton.held == true
window finger 2 up @left_btn
frames 1
expect @left_btn#ControlButton.held == false
SIM
chase_run fingers --fresh --script "$work/fingers.sim"
expect_code fingers 0
expect_last_line fingers "7 passed, 0 failed"

# Through the helicopter's scope: the wheel zooms in and steps the zoom, a click on the view
# fires one round, a drag turns the aim without firing, and the wheel back zooms out.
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
let gun @Sniper_Mode/Shooting_Levels/Shooting_Level_4/Heli_Rig_4/Heli_Camera_4#SniperGun
expect weapon.zooming == false
window wheel 1
frames 1
expect weapon.zooming == true
expect window.scoped == true
window wheel 2
frames 2
expect weapon.zoomIndex == 2
window click 640 360
frames 1
expect $gun.roundsFired == 1
window press 640 360
window move 700 360
window move 760 360
window release 760 360
frames 1
expect $gun.roundsFired == 1
expect $gun.aimDirection != (0, 0, 1)
window wheel -5
frames 1
expect weapon.zooming == false
SIM
chase_run scope --fresh --script "$work/scope.sim"
expect_code scope 0
expect_last_line scope "8 passed, 0 failed"

finish
