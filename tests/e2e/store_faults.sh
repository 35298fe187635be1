# police-sim's store when the machine is in the way: a device or pipe given as the store is
# refused and left alone; two copies of the game on one store never lose each other's
# winnings (the second reads, says the store is in use, and saves nothing), and a killed copy
# does not keep the store locked; a full disk, a read-only file system and files or folders
# the user may not write leave a sound store where and as it was, with its values read; and
# a run whose progress was not saved says so on its last line and exits 4.
. "$(dirname "$0")/lib/console_checks.bash"
lib="$(cd "$(dirname "$0")/lib" && pwd)"

printf 'frames 1\n' >"$work/one.sim"
printf 'set store.int.TotalCash 100\nframes 1\n' >"$work/hundred.sim"
printf 'expect store.int.TotalCash == 100\nset store.int.TotalCash 200\nframes 1\n' >"$work/change.sim"
printf 'expect store.int.TotalCash == 100\n' >"$work/read.sim"
printf 'expect store.int.TotalCash == 0\nset store.int.TotalCash 300\nframes 1\n' >"$work/blind.sim"

# ---- a device or a pipe as the store: refused, nothing moved or written ---------------------

mkdir "$work/dev"
mkfifo "$work/dev/pipe.db"
ln -s /dev/null "$work/dev/null.db"  # a mistake renames the link, never /dev/null itself
mknod "$work/dev/char.db" c 1 3 2>/dev/null || echo "(no mknod here: the character device is checked through a link to /dev/null only)"
for name in pipe null char; do
    [ -e "$work/dev/$name.db" ] || continue
    timeout 20 "$SIM" --store "$work/dev/$name.db" --script "$work/one.sim" </dev/null \
        >"$work/dev_$name.out" 2>"$work/dev_$name.err"
    echo $? >"$work/dev_$name.code"
    expect_code "dev_$name" 2
    [ -s "$work/dev_$name.out" ] && fail "dev_$name: wrote to stdout: $(cat "$work/dev_$name.out")"
    [ "$(wc -l <"$work/dev_$name.err")" = 1 ] || fail "dev_$name: not one line: $(cat "$work/dev_$name.err")"
    expect_stderr_has "dev_$name" "give the path of a store file"
done
expect_stderr_has dev_pipe "--store $work/dev/pipe.db is a named pipe"
expect_stderr_has dev_null "--store $work/dev/null.db is a character device"
[ -p "$work/dev/pipe.db" ] || fail "the pipe given as the store is no longer a pipe"
[ "$(readlink "$work/dev/null.db")" = /dev/null ] || fail "the link to /dev/null was moved or changed"
[ -c /dev/null ] || fail "/dev/null is no longer a character device"
[ "$(ls "$work/dev" | grep -cv '^\(pipe\|null\|char\)\.db$')" = 0 ] ||
    fail "something was made beside the devices: $(ls "$work/dev")"

# ---- two copies on one store ----------------------------------------------------------------

# hold NAME DB : a copy of the game that has the store open and waits for its next command on
# the descriptor 3 (interactive, fed through a pipe), until release.
hold() {
    rm -f "$work/feed"
    mkfifo "$work/feed"
    "$SIM" --store "$2" <"$work/feed" >"$work/$1.out" 2>"$work/$1.err" &
    holder=$!
    exec 3>"$work/feed"
    printf 'get store.int.TotalCash\n' >&3
    for _ in $(seq 1 400); do
        grep -q '^store.int.TotalCash = ' "$work/$1.out" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "$1: the holding copy never answered: $(cat "$work/$1.err")"
}
release() {  # NAME : ends the holding copy normally
    exec 3>&-
    wait "$holder"
    echo $? >"$work/$1.code"
}

mkdir "$work/two"
db="$work/two/progress.db"
sim_run first_hundred --store "$db" --script "$work/hundred.sim"
expect_code first_hundred 0

hold holder "$db"
sim_run second --store "$db" --demo
expect_code second 4
expect_last_line second "progress not saved: $db is in use by another copy of the game"
[ "$(tail -n 2 "$work/second.out" | head -n 1)" = "chase ladder by day: Lv.1 to Lv.3 won, Lv.1 to Lv.4 open of 12" ] ||
    fail "second: the ladder is not the line before the not-saved line: $(tail -n 3 "$work/second.out")"
expect_line second "cash 15100"  # it read the values as they stood
[ "$(wc -l <"$work/second.err")" = 1 ] || fail "second: not one line on stderr: $(cat "$work/second.err")"
expect_stderr_has second "$db is in use by another copy of the game"
printf 'expect store.int.TotalCash == 100\n' >&3
release holder
expect_code holder 0
expect_last_line holder "1 passed, 0 failed"
sim_run after_second --store "$db" --script "$work/read.sim"
expect_code after_second 0
expect_last_line after_second "1 passed, 0 failed"

# A copy killed while it holds the store does not keep it locked.
hold killed "$db"
kill -KILL "$holder"
wait "$holder" 2>/dev/null
exec 3>&-
sim_run after_kill --store "$db" --script "$work/change.sim"
expect_code after_kill 0
expect_last_line after_kill "1 passed, 0 failed"
[ -s "$work/after_kill.err" ] && fail "after_kill: $(cat "$work/after_kill.err")"

# Two demos started together: whichever runs second while the first plays saves nothing, and
# the store holds exactly the winnings of the runs that said they saved.
mkdir "$work/race"
db="$work/race/progress.db"
"$SIM" --store "$db" --demo >"$work/race_a.out" 2>"$work/race_a.err" &
a=$!
"$SIM" --store "$db" --demo >"$work/race_b.out" 2>"$work/race_b.err" &
b=$!
wait "$a"; echo $? >"$work/race_a.code"
wait "$b"; echo $? >"$work/race_b.code"
saved=0
for r in race_a race_b; do
    case "$(cat "$work/$r.code")" in
        0) saved=$((saved + 1))
           expect_last_line "$r" "chase ladder by day: Lv.1 to Lv.3 won, Lv.1 to Lv.4 open of 12" ;;
        4) expect_last_line "$r" "progress not saved: $db is in use by another copy of the game" ;;
        *) fail "$r: exit code $(cat "$work/$r.code"): $(cat "$work/$r.out" "$work/$r.err")" ;;
    esac
done
[ "$saved" -ge 1 ] || fail "race: neither demo saved"
printf 'expect store.int.TotalCash == %d\n' $((15000 * saved)) >"$work/race.sim"
sim_run race_read --store "$db" --script "$work/race.sim"
expect_code race_read 0
echo "two demos at once: $saved of 2 saved"

# ---- files and folders the user may not write -----------------------------------------------

# Run as an ordinary user: root writes and reads through any permission.
as_user=()
if [ "$(id -u)" = 0 ]; then
    if command -v setpriv >/dev/null &&
        setpriv --reuid=65534 --regid=65534 --clear-groups "$SIM" --help >/dev/null 2>&1; then
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    else
        echo "skipped: the permission checks (running as root, and cannot run police-sim as user 65534)"
        as_user=(skip)
    fi
fi
user_run() {  # NAME [police-sim args...]
    local name="$1"
    shift
    "${as_user[@]}" "$SIM" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
    echo $? >"$work/$name.code"
}
# expect_unsaved NAME DB TEXT : the run passed its check, said why progress was not saved in
# one line on stderr and again on its last line, and exited 4.
expect_unsaved() {
    expect_code "$1" 4
    [ "$(tail -n 2 "$work/$1.out" | head -n 1)" = "1 passed, 0 failed" ] ||
        fail "$1: the count is not the line before the last: $(cat "$work/$1.out")"
    grep -qF -- "progress not saved: " <(tail -n 1 "$work/$1.out") ||
        fail "$1: the last line does not say progress was not saved: $(tail -n 1 "$work/$1.out")"
    grep -qF -- "$2" <(tail -n 1 "$work/$1.out") || fail "$1: the last line does not name $2"
    [ "$(wc -l <"$work/$1.err")" = 1 ] || fail "$1: not one line on stderr: $(cat "$work/$1.err")"
    expect_stderr_has "$1" "$3"
}
if [ "${as_user[0]:-}" != skip ]; then
    chmod 0711 "$work"
    perm="$work/perm"
    mkdir "$perm"
    [ -n "${as_user[*]}" ] && chown 65534:65534 "$perm"
    for case_name in file_0444 folder_0555 file_0000; do
        mkdir "$perm/$case_name"
        [ -n "${as_user[*]}" ] && chown 65534:65534 "$perm/$case_name"
        user_run "make_$case_name" --store "$perm/$case_name/progress.db" --script "$work/hundred.sim"
        expect_code "make_$case_name" 0
    done
    chmod 0444 "$perm/file_0444/progress.db"
    rm -f "$perm/folder_0555/progress.db.lock"  # as a store made before locks were
    chmod 0555 "$perm/folder_0555"
    chmod 0000 "$perm/file_0000/progress.db"
    for case_name in file_0444 folder_0555 file_0000; do
        before=$(ls -l --time-style=+%s.%N "$perm/$case_name"; cksum <"$perm/$case_name/progress.db" 2>/dev/null)
        script="$work/change.sim"
        [ "$case_name" = file_0000 ] && script="$work/blind.sim"
        user_run "$case_name" --store "$perm/$case_name/progress.db" --script "$script"
        after=$(ls -l --time-style=+%s.%N "$perm/$case_name"; cksum <"$perm/$case_name/progress.db" 2>/dev/null)
        [ "$before" = "$after" ] || fail "$case_name: the folder changed:
$before
$after"
    done
    expect_unsaved file_0444 "$perm/file_0444/progress.db" "progress will not be saved"
    expect_unsaved folder_0555 "$perm/folder_0555/progress.db" "progress will not be saved"
    # Not even readable: the run starts empty, and the file stays as it is.
    expect_unsaved file_0000 "$perm/file_0000/progress.db" "Permission denied"
    expect_last_line file_0000 "progress not saved: cannot open $perm/file_0000/progress.db (unable to open database file: Permission denied)"
    ls -R "$perm" | grep -q damaged && fail "a store was moved aside: $(ls -R "$perm")"
    # A run that only reads loses nothing: no not-saved line, exit 0.
    user_run only_read --store "$perm/file_0444/progress.db" --script "$work/read.sim"
    expect_code only_read 0
    expect_last_line only_read "1 passed, 0 failed"
fi

# ---- a full disk and a read-only file system (a small tmpfs, mounted where it may be) -------

mkdir "$work/probe"
mount_ns=()
if unshare -m sh -c "mount -t tmpfs -o size=64k tmpfs '$work/probe' && umount '$work/probe'" 2>/dev/null; then
    mount_ns=(unshare -m)
elif unshare -rm sh -c "mount -t tmpfs -o size=64k tmpfs '$work/probe' && umount '$work/probe'" 2>/dev/null; then
    mount_ns=(unshare -rm)
fi
if [ ${#mount_ns[@]} -eq 0 ]; then
    echo "skipped: the full disk and read-only mount checks (cannot mount a tmpfs in a mount namespace here)"
else
    "${mount_ns[@]}" bash "$lib/store_small_disk.bash" "$SIM" >"$work/disk.log" 2>&1
    code=$?
    cat "$work/disk.log"
    [ "$code" = 0 ] || fail "the full disk and read-only mount checks failed (above)"
fi

finish
