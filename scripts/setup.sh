#!/usr/bin/env bash
# Installs from Debian what building the programs needs and is missing. Sourced by ./run
# and ./test; ./test adds the packages its tests and checks need in extra_packages.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n zlib1g-dev libpng-dev libpugixml-dev libexpat1-dev nlohmann-json3-dev rapidjson-dev libzstd-dev libxxhash-dev pkgconf ${extra_packages[@]+"${extra_packages[@]}"})
bash scripts/install-packages.sh "${packages[@]}"
