#!/usr/bin/env bash
# The two headless speed figures against their goals, each the best of a few runs (the wall
# clock of a shared machine is noisy; callgrind in bench/README.md counts repeatably):
#   police-sim over bench/chase_night_10.sim (300 s of chase Lv.10 by night, load included),
#     goal 500 times real time;
#   bench_sensing (300 s of the sensing workload), goal 1000 times real time.
# Usage: scripts/bench.sh [RUNS]   (5 unless given). Exits 1 when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
cmake --preset release >/dev/null
cmake --build --preset release --target police-sim bench_sensing >/dev/null
# One untimed run of each first: the files and the caches are warm for the timed ones.
./build/release/app/police-sim --fresh --script bench/chase_night_10.sim >/dev/null 2>&1
./build/release/bench/bench_sensing --seconds 30 >/dev/null

best_sim=0
for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    ./build/release/app/police-sim --fresh --script bench/chase_night_10.sim >/dev/null 2>&1
    end=$(date +%s.%N)
    speed=$(echo "300 / ($end - $start)" | bc -l)
    printf 'police-sim chase Lv.10 night: %.2f s wall, %.0fx\n' "$(echo "$end - $start" | bc -l)" "$speed"
    if (( $(echo "$speed > $best_sim" | bc -l) )); then best_sim=$speed; fi
done

best_sensing=0
for _ in $(seq "$runs"); do
    line=$(./build/release/bench/bench_sensing)
    echo "bench_sensing: $line"
    speed=$(sed -n 's/.*speed=\([0-9.]*\)x.*/\1/p' <<<"$line")
    if (( $(echo "$speed > $best_sensing" | bc -l) )); then best_sensing=$speed; fi
done

status=0
printf 'best: police-sim %.0fx (goal 500x), bench_sensing %.0fx (goal 1000x)\n' "$best_sim" "$best_sensing"
(( $(echo "$best_sim >= 500" | bc -l) )) || { echo "police-sim misses its goal"; status=1; }
(( $(echo "$best_sensing >= 1000" | bc -l) )) || { echo "bench_sensing misses its goal"; status=1; }
exit $status
