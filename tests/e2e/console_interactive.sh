# Without --script the console answers each line from standard input; errors are reported
# and the session goes on with its state; the end of input closes with the count.
. "$(dirname "$0")/lib/console_checks.bash"

printf 'boot\nframes 2\nget engine.frame\nno_such_command\nexpect engine.frame == 2\n\nexpect engine.frame == 5\nget engine.scene\n' |
    sim_run piped
expect_code piped 2
expect_stdout piped 'ok
ok
engine.frame = 2
ERROR line 4: unknown command "no_such_command" (help lists them)
ok
FAIL line 7: engine.frame is 2, expected == 5
engine.scene = "Splash"
1 passed, 1 failed'

printf 'set store.int.console_e2e 3\nquit\nget store.int.console_e2e\n' | sim_run quitting
expect_code quitting 0
expect_stdout quitting 'ok
0 passed, 0 failed'

finish
