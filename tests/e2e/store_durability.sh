# A store written every frame survives police-sim being killed at any moment: after each
# SIGKILL the file (with its log) passes SQLite's integrity check and holds what the last
# finished frames wrote, and the next run opens it without moving it aside.
#
# Each run R writes store.int.runR = k in frame k and prints it after the frame, so the last
# printed k is a frame whose commit finished; the store then holds k or, if the kill came
# after the next frame's commit but before its line got out, k + 1.
. "$(dirname "$0")/lib/console_checks.bash"
command -v sqlite3 >/dev/null || { echo "FAILED: the sqlite3 program is not installed (scripts/setup.sh installs it)"; exit 1; }

db="$work/store/progress.db"
runs=${STORE_KILL_RUNS:-25}
frames=30000  # far more than any run gets through before its kill

# A first run makes the file, so every killed run opens an existing store.
printf 'set store.int.seed_value 11\nframes 1\n' >"$work/first.sim"
sim_run first --store "$db" --script "$work/first.sim"
expect_code first 0

checked=0
for r in $(seq 1 "$runs"); do
    awk -v n="$frames" -v r="$r" 'BEGIN {
        for (k = 1; k <= n; ++k) {
            print "set store.int.run" r " " k
            print "set store.string.note" r " \"frame " k "\""
            print "frames 1"
            print "get store.int.run" r
        }
    }' >"$work/writer.sim"
    "$SIM" --store "$db" --script "$work/writer.sim" >"$work/run.out" 2>"$work/run.err" &
    pid=$!
    # Every fifth run is killed at a random moment from its launch, start-up and the opening
    # of the file the last kill left included; the others once they are writing, 0 to 400 ms
    # in: through the first checkpoints to a long-running log, however slow the machine is.
    if [ $((r % 5)) -ne 0 ]; then
        for _ in $(seq 1 200); do
            grep -q "^store.int.run$r = " "$work/run.out" 2>/dev/null && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
    fi
    sleep "0.$(printf '%03d' $((RANDOM % 400)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    last=$(grep -o "^store.int.run$r = [0-9]*" "$work/run.out" | tail -n 1 | sed 's/.* = //')
    [ -n "$last" ] || last=0

    # Check a copy, so the next run still meets the file as the kill left it.
    rm -rf "$work/copy" && mkdir "$work/copy"
    cp "$db" "$work/copy/progress.db"
    [ -f "$db-wal" ] && cp "$db-wal" "$work/copy/progress.db-wal"
    integrity=$(sqlite3 "$work/copy/progress.db" "PRAGMA integrity_check;" 2>&1)
    [ "$integrity" = "ok" ] || fail "run $r (killed after frame $last): integrity check says: $integrity"
    stored=$(sqlite3 "$work/copy/progress.db" "SELECT value FROM progress WHERE key = 'run$r';" 2>&1)
    [ -n "$stored" ] || stored=0
    note=$(sqlite3 "$work/copy/progress.db" "SELECT value FROM progress WHERE key = 'note$r';" 2>&1)
    if [ "$stored" != "$last" ] && [ "$stored" != "$((last + 1))" ]; then
        fail "run $r: killed after frame $last printed, but the store holds $stored"
    elif [ "$stored" != 0 ] && [ "$note" != "frame $stored" ]; then
        fail "run $r: the store holds run$r = $stored but note$r = \"$note\" (one frame's writes split)"
    fi
    [ "$last" -gt 0 ] && checked=$((checked + 1))
    echo "$r $stored" >>"$work/expected"
    grep -q "damaged\|cannot" "$work/run.err" && fail "run $r: $(grep "damaged\|cannot" "$work/run.err")"
done

echo "killed $runs runs after $(cut -d' ' -f2 "$work/expected" | sort -n | head -n 1) to $(cut -d' ' -f2 "$work/expected" | sort -n | tail -n 1) frames"
# The runs killed while writing must have got frames out, or the test tested nothing.
[ "$checked" -ge $((runs * 4 / 5)) ] || fail "only $checked of $runs runs finished a frame before the kill"

# The game itself opens the file the last kill left and finds every run's last value.
{
    echo "expect store.int.seed_value == 11"
    while read -r r v; do echo "expect store.int.run$r == $v"; done <"$work/expected"
} >"$work/final.sim"
sim_run final --store "$db" --script "$work/final.sim"
expect_code final 0
expect_last_line final "$((runs + 1)) passed, 0 failed"
[ -s "$work/final.err" ] && fail "final run wrote to stderr: $(cat "$work/final.err")"
ls "$work/store" | grep -q damaged && fail "a store file was moved aside: $(ls "$work/store")"

finish
