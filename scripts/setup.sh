#!/usr/bin/env bash
# Sets up a fresh Debian machine and builds. The mode says what for:
#   play  the compiler, cmake, ninja, the libraries the game links, SDL2 and its font, OpenGL ES 3
#         and the glTF reader for the scene renderer;
#   test  that and what the tests add: GoogleTest, Google Benchmark, Xvfb, python3, sqlite3,
#         clang-format for the formatting check, EGL and Mesa's software rasteriser for the
#         renderer's off-screen drawing;
#   fuzz  that and clang for the fuzzing harnesses; installs only (scripts/fuzz.sh builds).
# Missing packages are installed without their recommended ones, as root or through sudo; what
# apt says goes to build/setup.log. Then the preset (POLICE_PRESET, else release) is built.
# Usage: scripts/setup.sh [play|test|fuzz]   (test unless given)
set -euo pipefail
cd "$(dirname "$0")/.."

play=(cmake ninja-build g++ pkg-config libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core libgles-dev libtinygltf-dev)
# The window test runs under Xvfb and reads its screenshot with python3; the store test
# checks its files with the sqlite3 program; CI checks the layout with clang-format; the
# renderer's tests and benchmark draw off screen through EGL on Mesa's software rasteriser.
test=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 sqlite3 clang-format
      libegl-dev libgl1-mesa-dri)
fuzz=(clang libclang-rt-14-dev)

mode="${1:-test}"
case "$mode" in
play) packages=("${play[@]}") ;;
test) packages=("${play[@]}" "${test[@]}") ;;
fuzz) packages=("${play[@]}" "${test[@]}" "${fuzz[@]}") ;;
*)
    echo "usage: scripts/setup.sh [play|test|fuzz]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] ||
        missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    install=(apt-get install -y --no-install-recommends "${missing[@]}")
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "setup: missing ${missing[*]}; as root, install them with:" \
                "apt-get update && ${install[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    log=build/setup.log
    mkdir -p build
    echo "setup: installing ${missing[*]} (apt's output: $log)"
    if ! { "${as_root[@]}" apt-get update &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"; } >"$log" 2>&1; then
        echo "setup: installing failed; the end of $log:" >&2
        tail -n 15 "$log" >&2
        exit 1
    fi
fi
if [ "$mode" = fuzz ]; then exit 0; fi

# The configure output is shown only when it fails, bar the lines on what is left out; the build
# shows its progress on a terminal, and elsewhere only what the compiler says.
preset="${POLICE_PRESET:-release}"
if ! configured="$(cmake --preset "$preset" 2>&1)"; then
    printf '%s\n' "$configured" >&2
    echo "setup: configuring the $preset build failed" >&2
    exit 1
fi
left_out="not built"
if [ "$mode" = play ]; then left_out="police-chase is not built"; fi
while IFS= read -r line; do
    if [[ "$line" == *"$left_out"* ]]; then echo "setup: ${line#-- }"; fi
done <<<"$configured"
quiet=()
[ -t 1 ] || quiet=(-- --quiet)
start=$SECONDS
if ! cmake --build --preset "$preset" "${quiet[@]}"; then
    echo "setup: building the $preset build failed" >&2
    exit 1
fi
echo "setup: build/$preset is built ($((SECONDS - start)) s)"
