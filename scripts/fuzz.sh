#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang++ in build/fuzz and runs each for a while
# (FUZZ_SECONDS, default 60) from its seed corpus under tests/fuzz/corpus. New inputs the
# fuzzer finds go to build/fuzz/corpus/<harness>, crashes, leaks and hangs to
# build/fuzz/findings/<harness>; the script exits 1 if any harness found something.
#   scripts/fuzz.sh                 all four harnesses, 60 s each
#   scripts/fuzz.sh scene console   only those
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh fuzz || exit 2
seconds="${FUZZ_SECONDS:-60}"
build=build/fuzz
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(scene build_list settings console)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DPOLICE_FUZZ=ON -DPOLICE_WERROR=OFF >/dev/null || exit 2
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$build" --target "${targets[@]}" || exit 2

found=0
for h in "${harnesses[@]}"; do
    corpus="$build/corpus/$h"
    findings="$build/findings/$h"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz_$h for ${seconds}s"
    # A console line may legitimately run its few million frames; anything slower is a hang.
    "$build/tests/fuzz/fuzz_$h" "$corpus" "tests/fuzz/corpus/$h" -max_total_time="$seconds" \
        -timeout=20 -rss_limit_mb=4096 -max_len=8192 -artifact_prefix="$findings/" \
        -print_final_stats=1 2>"$build/fuzz_$h.log"
    code=$?
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+.*DONE" \
        "$build/fuzz_$h.log"
    echo "corpus: $(ls "$corpus" | wc -l) inputs; log: $build/fuzz_$h.log"
    if [ "$code" -ne 0 ] || [ -n "$(ls "$findings")" ]; then
        echo "fuzz_$h FOUND SOMETHING (exit $code): $(ls "$findings")"
        grep -m 5 -E "ERROR|SUMMARY" "$build/fuzz_$h.log"
        found=1
    fi
done
exit "$found"
