#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (the "asan" preset of CMakePresets.json) and runs every test there. Any sanitizer
# report ends its test with a failure: see the preset's ASAN_OPTIONS and UBSAN_OPTIONS.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
