#!/usr/bin/env bash
# Installs from Debian what the build needs and is missing, then builds the suite into
# build/. Sourced by ./run and ./test; ./test adds the packages its checks need in
# extra_packages.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgtest-dev libbenchmark-dev zlib1g-dev ${extra_packages[@]+"${extra_packages[@]}"})
bash scripts/install-packages.sh "${packages[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
