# police-sim started wrongly: each mistake is one message on stderr naming the option, exit 2,
# and nothing on disk touched. A script that never ends a line is refused, not read forever.
. "$(dirname "$0")/lib/console_checks.bash"

mkdir -p "$work/saves/inner"
echo "keep me" >"$work/saves/inner/note.txt"
printf 'frames 1\n' >"$work/one.sim"

# NAME "ARGS" "TEXT on stderr"
check_refused() {
    local name="$1" args="$2" text="$3"
    # shellcheck disable=SC2086
    sim_run "$name" $args </dev/null
    expect_code "$name" 2
    expect_stderr_has "$name" "$text"
    [ -s "$work/$name.out" ] && fail "$name: wrote to stdout: $(cat "$work/$name.out")"
}
check_refused store_folder "--store $work/saves --script $work/one.sim" "--store $work/saves is a folder"
check_refused script_twice "--script $work/one.sim --script $work/one.sim" "--script is given twice"
check_refused seed_twice "--seed 1 --seed=2" "--seed is given twice"
check_refused content_file "--content $work/one.sim" "--content $work/one.sim is not a folder"
check_refused content_missing "--content $work/nowhere" "--content $work/nowhere does not exist"
check_refused seed_too_big "--seed 4294967296" "--seed takes a whole number"
check_refused seed_sign "--seed +3" "--seed takes a whole number"
check_refused empty_store "--store=" "--store needs a value"

# The folder named by mistake is where it was, with what it held.
[ -f "$work/saves/inner/note.txt" ] || fail "the folder given to --store was moved: $(ls "$work")"
ls "$work" | grep -q damaged && fail "something was moved aside: $(ls "$work")"

# /dev/zero as a script: one ERROR line and exit 2, well within the time limit.
timeout 20 "$SIM" --script /dev/zero >"$work/zero.out" 2>"$work/zero.err"
echo $? >"$work/zero.code"
expect_code zero 2
expect_stdout zero "ERROR line 1: the line is longer than 1048576 characters; this is not a script
0 passed, 0 failed"

finish
