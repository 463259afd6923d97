#!/usr/bin/env bash
# Builds Zolta Micro and runs every test (logic and widgets, offscreen) through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" "$@"
