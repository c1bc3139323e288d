#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its
# own and runs every test suite under them. Run by hand (it is slow), not by CI.
#
#   scripts/sanitize.sh                 everything, in build-asan/
#   scripts/sanitize.sh -R common_shell arguments go to ctest
#
# VESK_ASAN_BUILD_DIR picks another build folder, VESK_JOBS the parallel jobs (default 3: the
# machine is shared). Any finding aborts the test that made it, so ctest reports it as a failure
# with the sanitizer's stack in its output.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=${VESK_JOBS:-3}
BUILD=${VESK_ASAN_BUILD_DIR:-$ROOT/build-asan}

# -O1 keeps the suites' run time bearable; -g1 gives the stacks file and line; assertions stay
# on (no NDEBUG). UBSan's findings do not recover, so each one fails its test.
SAN="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# The compiler launcher of the top CMakeLists runs every compilation through ccache. A target
# that does not build is reported and the suites that did build still run.
set +e
cmake --build "$BUILD" -j"$JOBS" -- -k 0
build_status=$?
set -e

source "$ROOT/scripts/test-servers.sh"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  VESK_TEST_TMP=$(mktemp -d /dev/shm/vesk-asan.XXXXXX)
else
  VESK_TEST_TMP=$(mktemp -d /tmp/vesk-asan.XXXXXX)
fi
trap 'vesk_stop_servers; rm -rf "$VESK_TEST_TMP"' EXIT
# The same servers as test.sh, so the PostgreSQL, FTP, SOAP and MariaDB cases run too.
vesk_start_postgres
vesk_start_ftp
vesk_start_soap
vesk_start_mariadb

# Leaks are checked, less the ones of the system libraries listed in lsan.supp (caches that
# fontconfig and the Qt platform plugin keep until exit, which no code of ours can free).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:print_summary=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:print_summary=1"
export QT_QPA_PLATFORM=offscreen

LOG="$BUILD/sanitize.log"
set +e
TMPDIR=$VESK_TEST_TMP ctest --test-dir "$BUILD" --output-on-failure --timeout 1800 -j"$JOBS" "$@" 2>&1 | tee "$LOG"
status=${PIPESTATUS[0]}
set -e

echo "== Resumo do sanitizador ($LOG)"
findings=$(grep -cE '^(==[0-9]+==ERROR: (Address|Leak)Sanitizer|.*runtime error:)' "$LOG" || true)
echo "   achados: $findings"
grep -E '^==[0-9]+==ERROR: |runtime error:|^SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$LOG" \
  | sed 's/^/   /' | sort | uniq -c | sort -rn | head -n 40 || true
grep -E '^[0-9]+% tests passed|^The following tests FAILED' -A 100 "$LOG" | sed 's/^/   /' || true
if [ "$build_status" -ne 0 ]; then
  echo "   a compilação falhou em parte: veja as linhas FAILED acima"
  [ "$status" -eq 0 ] && status=$build_status
fi
exit $status
