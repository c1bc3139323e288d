#!/usr/bin/env bash
# Installs what is missing, builds, starts the test servers on loopback and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

./scripts/install-deps.sh

BUILD=${VESK_BUILD_DIR:-$ROOT/build}
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

# Throw-away servers, stopped when the script ends.
source "$ROOT/scripts/test-servers.sh"
trap vesk_stop_servers EXIT
vesk_start_postgres

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" "$@"
