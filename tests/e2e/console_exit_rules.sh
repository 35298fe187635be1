# police-sim's exit codes and output: FAIL exits 1, ERROR exits 2, the last line is always
# the count of expect lines, stdout holds only the console's own lines.
. "$(dirname "$0")/lib/console_checks.bash"

printf 'expect engine.frame == 0\n# a comment\n\nset engine.timeScale (1, 2\nexpect engine.frame == 0\n' >"$work/malformed.sim"
sim_run malformed --script "$work/malformed.sim"
expect_code malformed 2
expect_stdout malformed "ERROR line 4: a '(' is not closed
1 passed, 0 failed"

printf 'get Nonsense.x\n' >"$work/unresolved.sim"
sim_run unresolved --script "$work/unresolved.sim"
expect_code unresolved 2
grep -q '^ERROR line 1: ' "$work/unresolved.out" || fail "unresolved: no ERROR line 1"
expect_last_line unresolved "0 passed, 0 failed"

printf 'frames 2\nexpect engine.frame == 2\nexpect engine.frame == 3\nexpect engine.frame == 2\n' >"$work/failing.sim"
sim_run failing --script "$work/failing.sim"
expect_code failing 1
expect_stdout failing "FAIL line 3: engine.frame is 2, expected == 3
1 passed, 1 failed"

# get prints REF as written and the value in the console's value forms; the scene's log
# lines go to stderr only.
cat >"$work/passing.sim" <<'SIM'
boot
get engine.scene
set store.string.console_e2e "a\nb \"q\""
get store.string.console_e2e
set store.float.console_e2e_f 0.1234567
get store.float.console_e2e_f
get tag:no_such_tag
expect engine.sceneIndex == 0
expect-same engine.frame engine.frame
quit
expect engine.frame == 99
SIM
sim_run passing --script "$work/passing.sim"
expect_code passing 0
expect_stdout passing 'engine.scene = "Splash"
store.string.console_e2e = "a\nb \"q\""
store.float.console_e2e_f = 0.123457
tag:no_such_tag = null
2 passed, 0 failed'

sim_run empty --script /dev/null
expect_code empty 0
expect_stdout empty "0 passed, 0 failed"

# Bad invocations: a clear message on stderr and exit 2.
sim_run missing --script "$work/no_such_file.sim"
expect_code missing 2
expect_stderr_has missing "no_such_file.sim"
sim_run folder --script "$work"
expect_code folder 2
for args in "--seed x" "--seed -1" "--bogus" "--store $work/a.db --fresh" "--script" "--content $work/none" "--demo=1"; do
    # shellcheck disable=SC2086
    sim_run badopt $args </dev/null
    expect_code badopt 2
    [ -s "$work/badopt.err" ] || fail "police-sim $args: no message on stderr"
done

sim_run help --help
expect_code help 0
expect_line help "Commands (one a line; # starts a comment line):"

sim_run demo --demo
expect_code demo 0
grep -q '^cash 15000$' "$work/demo.out" || fail "demo: $(cat "$work/demo.out")"

finish
