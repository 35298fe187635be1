# Part of store_faults.sh, run by it in a mount namespace of its own (not a test by itself):
# police-sim's store on a small tmpfs that fills up, and then is mounted read-only.
#   bash store_small_disk.bash POLICE_SIM
. "$(dirname "$0")/console_checks.bash"
disk="$work/disk"
mkdir "$disk"
mount -t tmpfs -o size=256k tmpfs "$disk" || { echo "FAILED: cannot mount a tmpfs on $disk"; exit 1; }
trap 'umount "$disk" 2>/dev/null; rm -rf "$work"' EXIT
db="$disk/progress.db"

# expect_unsaved NAME TEXT_ON_LAST_LINE TEXT_ON_STDERR : the count, then the not-saved line,
# exit 4, one line on stderr.
expect_unsaved() {
    expect_code "$1" 4
    [ "$(tail -n 2 "$work/$1.out" | head -n 1)" = "1 passed, 0 failed" ] ||
        fail "$1: the count is not the line before the last: $(cat "$work/$1.out")"
    case "$(tail -n 1 "$work/$1.out")" in
        "progress not saved: $2"*) ;;
        *) fail "$1: last line \"$(tail -n 1 "$work/$1.out")\", expected \"progress not saved: $2...\"" ;;
    esac
    [ "$(wc -l <"$work/$1.err")" = 1 ] || fail "$1: not one line on stderr: $(cat "$work/$1.err")"
    expect_stderr_has "$1" "$3"
}
unchanged() {  # NAME : the store file and what is beside it are as they were
    local now
    now="$(cksum "$db"; ls "$disk")"
    [ "$now" = "$state" ] || fail "$1: the disk changed:
$state
now
$now"
}

printf 'set store.int.TotalCash 15000\nset store.string.name "Ann"\nframes 1\n' >"$work/make.sim"
printf 'expect store.int.TotalCash == 15000\nset store.int.TotalCash 20000\nframes 1\n' >"$work/win.sim"
printf 'expect store.int.TotalCash == 15000\n' >"$work/look.sim"
sim_run make --store "$db" --script "$work/make.sim"
expect_code make 0

# The disk full at start: the store is read, nothing is moved aside, every retry alike.
dd if=/dev/zero of="$disk/fill" bs=4k >/dev/null 2>&1
state="$(cksum "$db"; ls "$disk")"
for try in 1 2 3; do
    sim_run "full_$try" --store "$db" --script "$work/win.sim"
    expect_unsaved "full_$try" "cannot write $db (" "No space left on device"
    expect_stderr_has "full_$try" "progress will not be saved"
    unchanged "full_$try"
done
sim_run full_look --store "$db" --script "$work/look.sim"
expect_code full_look 0  # it wrote nothing: nothing to lose
expect_last_line full_look "1 passed, 0 failed"

# A read-only file system: the same, and nothing can be made there either.
rm -f "$disk/fill"
mount -o remount,ro "$disk" || fail "cannot remount $disk read-only"
state="$(cksum "$db"; ls "$disk")"
sim_run ro --store "$db" --script "$work/win.sim"
expect_unsaved ro "cannot write $db (the file system is read-only)" "progress will not be saved"
unchanged ro
sim_run ro_new --store "$disk/new/progress.db" --script "$work/make.sim"
expect_code ro_new 4
expect_last_line ro_new "progress not saved: cannot create the folder $disk/new (Read-only file system)"
mount -o remount,rw "$disk" || fail "cannot remount $disk read-write"

# Well again: the store is as the first run left it.
sim_run well --store "$db" --script "$work/look.sim"
expect_code well 0
[ -s "$work/well.err" ] && fail "well: $(cat "$work/well.err")"

# The disk filling up during a run: said once while it runs, and at the end.
awk 'BEGIN { s = "x"; while (length(s) < 20000) s = s s; for (k = 1; k <= 40; ++k) { print "set store.string.big" k " \"" s "\""; print "frames 1" } }' >"$work/grow.sim"
sim_run grow --store "$db" --script "$work/grow.sim"
expect_code grow 4
case "$(tail -n 1 "$work/grow.out")" in
    "progress not saved: cannot save to $db ("*) ;;
    *) fail "grow: last line \"$(tail -n 1 "$work/grow.out")\" does not say the store could not be saved" ;;
esac
[ "$(grep -c 'cannot save to' "$work/grow.err")" = 1 ] || fail "grow: not one line while failing: $(cat "$work/grow.err")"
ls "$disk" | grep -q damaged && fail "grow: a store was moved aside: $(ls "$disk")"

finish
