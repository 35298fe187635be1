# scripts/setup.sh on a pretend machine: a copy of it runs with stand-ins for id, dpkg-query,
# apt-get, sudo and cmake that note how they were called, so every path is taken here without
# root, a package archive or a build. Usage: fresh_machine.sh PATH/TO/setup.sh
setup="$1"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

mkdir -p "$work/tree/scripts" "$work/bin"
cp "$setup" "$work/tree/scripts/setup.sh"
# Only these real programs are at hand: the machine's own sudo, apt and cmake stay out of reach.
for c in bash dirname mkdir tail env; do ln -s "$(command -v "$c")" "$work/bin/$c"; done
stub() {  # NAME BODY
    printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
stub id 'read -r uid <"$STATE/uid"; echo "$uid"'
# Every package is installed but those listed in $STATE/missing ("*" for all of them).
stub dpkg-query 'while read -r m; do [ "$m" != "${!#}" ] && [ "$m" != "*" ] || exit 1; done <"$STATE/missing"
printf "install ok installed"'
stub apt-get 'echo "apt-get $*" >>"$STATE/calls"
for ((i = 1; i <= 40; i++)); do echo "Get:$i http://deb.debian.org/debian bookworm/main pkg$i"; done
if [ "$1" = install ] && [ -e "$STATE/apt_fails" ]; then
    echo "E: Unable to locate package ${!#}"
    exit 100
fi'
sudo_body='echo "sudo $*" >>"$STATE/calls"; exec "$@"'
stub cmake 'echo "cmake $*" >>"$STATE/calls"
[ "$1" = --preset ] || exit 0
if [ -e "$STATE/configure_fails" ]; then
    echo "CMake Error at CMakeLists.txt:17 (find_package):"
    echo "  Could not find a package configuration file provided by \"glm\""
    exit 1
fi
echo "-- The CXX compiler identification is GNU 12.2.0"
echo "-- GoogleTest or GoogleMock not found: the unit tests are not built (scripts/setup.sh test installs them)"
echo "-- Configuring done"'

# setup_run NAME MODE UID SUDO(yes|no) FLAG(-|apt_fails|configure_fails) [MISSING...]
setup_run() {
    local name="$1" mode="$2" uid="$3" sudo="$4" flag="$5"
    shift 5
    rm -rf "$work/state" "$work/tree/build"
    mkdir -p "$work/state"
    echo "$uid" >"$work/state/uid"
    printf '%s\n' "$@" >"$work/state/missing"
    : >"$work/state/calls"
    [ "$flag" = - ] || : >"$work/state/$flag"
    if [ "$sudo" = yes ]; then stub sudo "$sudo_body"; else rm -f "$work/bin/sudo"; fi
    env -i PATH="$work/bin" STATE="$work/state" bash "$work/tree/scripts/setup.sh" "$mode" \
        >"$work/$name.out" 2>&1
    echo $? >"$work/$name.code"
    cp "$work/state/calls" "$work/$name.calls"
}
out() { cat "$work/$1.out"; }
expect_code() {  # NAME 0|nonzero
    local got
    got="$(cat "$work/$1.code")"
    if [ "$2" = 0 ]; then
        [ "$got" = 0 ] || fail "$1: exit code $got: $(out "$1")"
    else
        [ "$got" != 0 ] || fail "$1: exit code 0: $(out "$1")"
    fi
}
expect_out_has() { grep -qF -- "$2" "$work/$1.out" || fail "$1: output lacks \"$2\": $(out "$1")"; }
expect_out_lacks() { ! grep -qF -- "$2" "$work/$1.out" || fail "$1: output has \"$2\": $(out "$1")"; }
expect_called() { grep -qxF -- "$2" "$work/$1.calls" || fail "$1: no call \"$2\" in: $(cat "$work/$1.calls")"; }
expect_not_called() {  # NAME PROGRAM
    ! grep -q "^$2 " "$work/$1.calls" || fail "$1: $2 was called: $(cat "$work/$1.calls")"
}

# No root, no sudo, packages missing: one line names them and the command that installs them,
# and nothing is installed or built.
setup_run no_sudo test 1000 no - g++ libsdl2-dev
expect_code no_sudo nonzero
[ "$(wc -l <"$work/no_sudo.out")" = 1 ] || fail "no_sudo: not one line: $(out no_sudo)"
expect_out_has no_sudo "missing g++ libsdl2-dev"
expect_out_has no_sudo "apt-get update && apt-get install -y --no-install-recommends g++ libsdl2-dev"
[ ! -s "$work/no_sudo.calls" ] || fail "no_sudo: ran $(cat "$work/no_sudo.calls")"

# Nothing missing: neither root nor sudo is needed, and the build says little.
setup_run installed test 1000 no -
expect_code installed 0
expect_not_called installed apt-get
expect_called installed "cmake --preset release"
expect_called installed "cmake --build --preset release -- --quiet"
expect_out_lacks installed "The CXX compiler"
expect_out_has installed "setup: GoogleTest or GoogleMock not found: the unit tests are not built"
expect_out_has installed "setup: build/release is built"

# As root: apt is run directly, without recommended packages, and its output goes to the log.
setup_run as_root test 0 no - cmake xvfb
expect_code as_root 0
expect_not_called as_root sudo
expect_called as_root "apt-get update"
expect_called as_root "apt-get install -y --no-install-recommends cmake xvfb"
expect_out_has as_root "build/setup.log"
expect_out_lacks as_root "Get:"
grep -q "^Get:40 " "$work/tree/build/setup.log" 2>/dev/null || fail "as_root: apt's output is not in the log"

# A user with sudo installs through it.
setup_run with_sudo test 1000 yes - python3
expect_code with_sudo 0
expect_called with_sudo "sudo apt-get update"
expect_called with_sudo \
    "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends python3"

# A failed install shows the end of the log and where it is, and builds nothing.
setup_run apt_fails test 0 no apt_fails sqlite3
expect_code apt_fails nonzero
expect_out_has apt_fails "E: Unable to locate package sqlite3"
expect_out_has apt_fails "build/setup.log"
expect_not_called apt_fails cmake

# A failed configure shows what CMake said, and builds nothing.
setup_run configure_fails test 0 no configure_fails
expect_code configure_fails nonzero
expect_out_has configure_fails "Could not find a package configuration file provided by \"glm\""
grep -q "^cmake --build" "$work/configure_fails.calls" && fail "configure_fails: it built"

# What each mode installs on a machine that has nothing: MODE|must have|must not have.
for row in \
    "play|g++ cmake ninja-build libsdl2-dev fonts-dejavu-core libopenal-dev libstb-dev libvorbis-dev|libgtest-dev libbenchmark-dev xvfb python3 sqlite3 clang" \
    "test|g++ libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 sqlite3|clang libclang-rt-14-dev" \
    "fuzz|g++ libgtest-dev xvfb clang libclang-rt-14-dev|"; do
    IFS='|' read -r mode wanted unwanted <<<"$row"
    setup_run "mode_$mode" "$mode" 0 no - "*"
    expect_code "mode_$mode" 0
    installed=" $(grep "^apt-get install " "$work/mode_$mode.calls") "
    for p in $wanted; do [[ "$installed" == *" $p "* ]] || fail "$mode: does not install $p"; done
    for p in $unwanted; do [[ "$installed" != *" $p "* ]] || fail "$mode: installs $p"; done
done
expect_out_lacks mode_play "unit tests"  # a player is not told about tests
expect_called mode_play "cmake --preset release"
expect_not_called mode_fuzz cmake  # scripts/fuzz.sh builds in a folder of its own

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
