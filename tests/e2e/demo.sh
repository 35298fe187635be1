# police-sim --demo: the built-in player wins chase levels Lv.1 to Lv.3 from a fresh store, one
# line per event, and closes with the cash and the ladder.
. "$(dirname "$0")/lib/console_checks.bash"

start=$SECONDS
sim_run demo --demo
took=$((SECONDS - start))
expect_code demo 0
[ "$took" -lt 30 ] || fail "demo: took $took s of wall time"

out="$work/demo.out"
for level in 1 2 3; do
    grep -qE "^  [0-9]+:[0-9]{2}  won Lv\.$level\$" "$out" || fail "demo: no win of Lv.$level in: $(cat "$out")"
done
[ "$(grep -cE '^  [0-9]+:[0-9]{2}  arrest: biker 1 of 1$' "$out")" = 3 ] || fail "demo: not three arrests"
[ "$(grep -cE '^  [0-9]+:[0-9]{2}  delivered to the police station$' "$out")" = 3 ] ||
    fail "demo: not three deliveries"
expect_line demo "  cash +5000 = 15000"
[ "$(tail -n 2 "$out" | head -n 1)" = "cash 15000" ] || fail "demo: the cash is not the second last line"
expect_last_line demo "chase ladder by day: Lv.1 to Lv.3 won, Lv.1 to Lv.4 open of 12"

# The wins are the game's own: they are in the store the demo played on.
db="$work/store/progress.db"
sim_run kept --demo --store "$db"
expect_code kept 0
printf 'expect store.int.TotalCash == 15000\nexpect store.int.Unlock_Simulation == 3\n' >"$work/read.sim"
sim_run read --store "$db" --script "$work/read.sim"
expect_code read 0
expect_last_line read "2 passed, 0 failed"

finish
