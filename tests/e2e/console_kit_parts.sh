# Kit commands and roots answer with a clear ERROR until their kit is built in.
# When a kit lands, take its lines out of this list (its own tests cover it from then on).
. "$(dirname "$0")/lib/console_checks.bash"

while IFS= read -r line; do
    printf 'reset\n%s\n' "$line" >"$work/kit.sim"
    sim_run kit --script "$work/kit.sim"
    expect_code kit 2
    grep -q '^ERROR line 2: .*is not available in this build' "$work/kit.out" ||
        fail "\"$line\": $(cat "$work/kit.out")"
    expect_last_line kit "0 passed, 0 failed"
done <<'LINES'
ad video ready true
expect-ads "video"
expect ads.visible == ""
get push.started
LINES

finish
