#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer into build-fuzz/, then runs
# every target at once, each on a scratch copy of its seed corpus fuzz/corpus/<target>/
# for FUZZ_SECONDS (60 unless set). A crash, a broken property, a leak, a timeout or an
# out-of-memory fails the check, naming the target and the input that did it.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}

bash scripts/install-packages.sh clang libclang-rt-14-dev

build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

run="$build/run"
rm -rf "$run"
declare -A runs
for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    mkdir -p "$run/$target/artifacts"
    cp -R "$seeds" "$run/$target/corpus"
    "$build/${target}_fuzz" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=512 -timeout=10 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="$run/$target/artifacts/" "$run/$target/corpus" \
        >"$run/$target/log" 2>&1 &
    runs[$target]=$!
done

failed=()
for target in "${!runs[@]}"; do
    if wait "${runs[$target]}"; then
        echo "fuzz $target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$run/$target/log" | grep -o '[0-9]*$') inputs in ${seconds} s, no failure"
    else
        failed+=("$target")
        inputs=$(find "$run/$target/artifacts" -type f | tr '\n' ' ')
        echo "fuzz $target FAILED; input: ${inputs:-none saved}; log: $run/$target/log"
        grep -E -A 30 '^==[0-9]+==|property failed|runtime error|ERROR: libFuzzer' "$run/$target/log" | head -60
    fi
done
((${#failed[@]} == 0))
