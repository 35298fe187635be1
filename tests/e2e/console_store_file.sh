# A value written in one run with --store FILE reads back in the next; --fresh starts empty.
. "$(dirname "$0")/lib/console_checks.bash"
db="$work/store/progress.db"

printf 'set store.int.console_e2e 7\nset store.string.console_e2e_s "kept"\nframes 1\n' >"$work/write.sim"
sim_run write --store "$db" --script "$work/write.sim"
expect_code write 0
[ -f "$db" ] || fail "no store file at $db"

# Written without a frame after it: the run's end commits it too.
printf 'set store.float.console_e2e_f 2.5\n' >"$work/late.sim"
sim_run late --store "$db" --script "$work/late.sim"
expect_code late 0

printf 'expect store.int.console_e2e == 7\nexpect store.string.console_e2e_s == "kept"\nexpect store.float.console_e2e_f == 2.5\n' >"$work/read.sim"
sim_run read --store "$db" --script "$work/read.sim"
expect_code read 0
expect_last_line read "3 passed, 0 failed"

printf 'expect store.int.console_e2e == 0\n' >"$work/fresh.sim"
sim_run fresh --fresh --script "$work/fresh.sim"
expect_code fresh 0
sim_run default --script "$work/fresh.sim"
expect_code default 0

finish
