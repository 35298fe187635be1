# Checks shared by the console's e2e scripts; sourced by them (not a test of its own).
SIM="$1"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# sim_run NAME [police-sim args...] < script : keeps stdout, stderr and the exit code.
sim_run() {
    local name="$1"
    shift
    "$SIM" "$@" >"$work/$name.out" 2>"$work/$name.err"
    echo $? >"$work/$name.code"
}
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
expect_code() {  # NAME CODE
    local got
    got="$(cat "$work/$1.code")"
    [ "$got" = "$2" ] || fail "$1: exit code $got, expected $2 (stdout: $(cat "$work/$1.out"))"
}
expect_last_line() {  # NAME TEXT
    local got
    got="$(tail -n 1 "$work/$1.out")"
    [ "$got" = "$2" ] || fail "$1: last line \"$got\", expected \"$2\""
}
expect_line() {  # NAME TEXT : some line of stdout is exactly TEXT
    grep -qxF -- "$2" "$work/$1.out" || fail "$1: no line \"$2\" in: $(cat "$work/$1.out")"
}
expect_stdout() {  # NAME TEXT : the whole of stdout
    local got
    got="$(cat "$work/$1.out")"
    [ "$got" = "$2" ] || fail "$1: stdout was
$got
expected
$2"
}
expect_stderr_has() {  # NAME TEXT
    grep -qF -- "$2" "$work/$1.err" || fail "$1: stderr lacks \"$2\": $(cat "$work/$1.err")"
}
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}
