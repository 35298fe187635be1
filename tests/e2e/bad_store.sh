# police-sim on a damaged store file: one warning line names the file and where it was moved,
# the game starts on a fresh store and saves into it, and the next run finds that store sound.
. "$(dirname "$0")/lib/console_checks.bash"

printf 'expect store.int.TotalCash == 0\nset store.int.TotalCash 700\nframes 1\n' >"$work/first.sim"
printf 'expect store.int.TotalCash == 700\n' >"$work/again.sim"

n=0
for damage in noise truncated header; do
    n=$((n + 1))
    dir="$work/$damage"
    mkdir -p "$dir"
    db="$dir/progress.db"
    case "$damage" in
        noise) head -c 20000 /dev/urandom >"$db" ;;
        truncated | header)
            printf 'set store.string.a "%0500d"\nset store.string.b "%0500d"\nframes 1\n' 1 2 >"$work/fill.sim"
            for _ in 1 2 3 4 5 6 7 8; do sim_run fill --store "$db" --script "$work/fill.sim"; done
            if [ "$damage" = truncated ]; then truncate -s 1500 "$db"; else truncate -s 100 "$db"; fi ;;
    esac
    original=$(cksum <"$db")

    sim_run "first_$n" --store "$db" --script "$work/first.sim"
    expect_code "first_$n" 0
    expect_last_line "first_$n" "1 passed, 0 failed"
    lines=$(wc -l <"$work/first_$n.err")
    [ "$lines" -eq 1 ] || fail "$damage: $lines lines on stderr, wanted one: $(cat "$work/first_$n.err")"
    expect_stderr_has "first_$n" "warning: progress store: $db is not a readable progress store ("
    expect_stderr_has "first_$n" "moved it to $db.damaged-"
    aside=$(ls "$dir" | grep -v -- '-wal$\|-shm$' | grep '\.damaged-')
    [ "$(cksum <"$dir/$aside")" = "$original" ] || fail "$damage: the file moved aside is not the damaged file as it was"

    sim_run "again_$n" --store "$db" --script "$work/again.sim"
    expect_code "again_$n" 0
    [ -s "$work/again_$n.err" ] && fail "$damage: the fresh store was not sound: $(cat "$work/again_$n.err")"
done

finish
