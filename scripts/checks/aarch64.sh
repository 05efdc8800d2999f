#!/usr/bin/env bash
# Compiles the model libraries (core/ and the tile-map model, plain C++) for aarch64
# with Debian's cross compiler into build-aarch64/, so that code that builds on x86-64
# alone, such as a reader's SSE2 path without its portable one, is caught here. They are
# compiled, not linked: zlib's and xxHash's headers, the same on every architecture, are
# taken from this machine. Skipped where Debian has no such cross compiler.
set -euo pipefail
cd "$(dirname "$0")/../.."

compiler=aarch64-linux-gnu-g++
if ! command -v "$compiler" >/dev/null; then
    echo "aarch64 check: SKIPPED: $compiler is not installed (Debian's g++-aarch64-linux-gnu)"
    exit 0
fi

build=build-aarch64
headers="$build/host-headers"
mkdir -p "$headers"
for header in zlib.h zconf.h xxhash.h; do
    ln -sf "/usr/include/$header" "$headers/$header"
done
cmake -S . -B "$build" -G Ninja -DTOLVEK_MODEL_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 -DCMAKE_CXX_COMPILER="$compiler" \
    -DZLIB_INCLUDE_DIR="$PWD/$headers" -DZLIB_LIBRARY=unlinked -DXXHASH_INCLUDE_DIR="$PWD/$headers" \
    -DXXHASH_LIBRARY=unlinked >/dev/null
cmake --build "$build"
echo "aarch64 check: the model libraries compile for aarch64"
