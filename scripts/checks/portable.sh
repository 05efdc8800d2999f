#!/usr/bin/env bash
# The terrain reader's portable path, which architectures without SSE2 build, tested on
# this machine: the reader's tests built with it into build-portable/, and its fuzz
# target built with it by clang into build-fuzz-portable/ and run for FUZZ_SECONDS (20
# unless set) on a scratch copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-20}

bash scripts/install-packages.sh clang libclang-rt-14-dev

build=build-portable
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTOLVEK_PORTABLE_TERRAIN_READER=ON >/dev/null
cmake --build "$build" --target core_tests
"$build/tests/core_tests" --gtest_filter='PlainTerrain.*:TerrainFile.*:FileCheck.*' --gtest_brief=1

fuzz=build-fuzz-portable
cmake -S fuzz -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVEK_PORTABLE_TERRAIN_READER=ON >/dev/null
cmake --build "$fuzz" --target filecheck_fuzz
run="$fuzz/run"
rm -rf "$run"
mkdir -p "$run/artifacts"
cp -R fuzz/corpus/filecheck "$run/corpus"
if ! "$fuzz/filecheck_fuzz" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=512 -timeout=10 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$run/artifacts/" "$run/corpus" >"$run/log" 2>&1; then
    echo "portable reader: fuzz filecheck FAILED; input: $(find "$run/artifacts" -type f | tr '\n' ' '); log: $run/log"
    grep -E -A 30 '^==[0-9]+==|property failed|runtime error|ERROR: libFuzzer' "$run/log" | head -60
    exit 1
fi
echo "portable reader: its tests pass, and fuzz filecheck ran $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$run/log" | grep -o '[0-9]*$') inputs in $seconds s, no failure"
