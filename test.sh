#!/usr/bin/env bash
# Installs what is missing, builds, starts the test servers on loopback and runs every test.
# Arguments go to ctest (./test.sh -R customers runs the customer suites only).
# Prints the wall time of each phase and what ccache did for the build.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=${VESK_JOBS:-$(nproc)}
# Most shards spend most of their time waiting (on the database server, a peer's pauses, a
# reply's time-out), so the tests run more shards at once than there are cores: the waits then
# overlap instead of queueing. Six a core on a small machine, where the tables of cases and the
# tests that wait on the real clock would otherwise hold most places while the processors idle
# (on two cores, four a core left them half idle); two a core on a larger one; capped so that
# the test servers' connections stay well inside their limits.
if [ "$JOBS" -ge 8 ]; then
  TEST_JOBS=${VESK_TEST_JOBS:-$(( 2 * JOBS < 16 ? 2 * JOBS : 16 ))}
else
  TEST_JOBS=${VESK_TEST_JOBS:-$(( 6 * JOBS < 16 ? 6 * JOBS : 16 ))}
fi

declare -a PHASES=()
phase_start=$(date +%s)
phase_end() {
  local now
  now=$(date +%s)
  PHASES+=("$(printf '%-12s %5d s' "$1" $((now - phase_start)))")
  phase_start=$now
}
print_phases() {
  echo "== Tempo por fase"
  printf '   %s\n' "${PHASES[@]}"
}
# Sets CPU_FILHOS to the processor seconds (user and system) this shell's finished children
# have used, as bash's `times` reports them: the processes of a phase, and theirs that they
# waited for. Not called in $(...) nor a pipe: a subshell has children of its own.
cpu_filhos() {
  local f=${VESK_TEST_TMP:-${TMPDIR:-/tmp}}/.times.$$
  times >"$f"
  CPU_FILHOS=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%.1f\n", t }' "$f")
  rm -f "$f"
}
# cpu_servidor <postmaster.pid>: the processor seconds the PostgreSQL server has used so far,
# its own processes (those it reaped and those still running) with it; nothing when it is not
# running.
cpu_servidor() {
  local pid
  pid=$(head -n 1 "$1" 2>/dev/null) || return 0
  [ -r "/proc/$pid/stat" ] || return 0
  # A process may end between the listing and its reading: cat then fails, and what it read stands.
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v p="$pid" -v hz="$(getconf CLK_TCK)" '
    { q = $1; sub(/^.*\) /, ""); if ($2 == p) t += $12 + $13; if (q == p) t += $12 + $13 + $14 + $15 }
    END { printf "%.1f\n", t / hz }'
}
ccache_counter() {  # ccache_counter <name>: one counter of --print-stats, 0 without ccache
  if command -v ccache >/dev/null; then
    ccache --print-stats 2>/dev/null | awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print 0 }'
  else
    echo 0
  fi
}

./scripts/install-deps.sh
phase_end "instalação"

BUILD=${VESK_BUILD_DIR:-$ROOT/build}
# Under CI a compiler warning fails the build (VESK_WERROR); elsewhere it is printed.
WERROR=OFF
[ "${CI:-}" = true ] && WERROR=ON
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESK_WERROR=$WERROR >/dev/null
phase_end "configuração"

cpu_filhos; cpu0=$CPU_FILHOS
hits0=$(( $(ccache_counter direct_cache_hit) + $(ccache_counter preprocessed_cache_hit) ))
miss0=$(ccache_counter cache_miss)
cmake --build "$BUILD" -j"$JOBS"
hits=$(( $(ccache_counter direct_cache_hit) + $(ccache_counter preprocessed_cache_hit) - hits0 ))
miss=$(( $(ccache_counter cache_miss) - miss0 ))
phase_end "compilação"
cpu_filhos
cpu_compilacao=$(awk -v a="$cpu0" -v b="$CPU_FILHOS" 'BEGIN { printf "%.0f", b - a }')
PHASES[-1]+="  ($cpu_compilacao s de processador)"
if command -v ccache >/dev/null; then
  total=$((hits + miss))
  echo "== ccache nesta compilação: $hits acertos, $miss faltas$([ $total -gt 0 ] && echo " ($((100 * hits / total))% de acertos)")"
  ccache -s | sed 's/^/   /'
fi

# Throw-away servers, stopped when the script ends. Test databases and files go to memory
# when /dev/shm is there: SQLite's syncs then cost nothing.
source "$ROOT/scripts/test-servers.sh"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  VESK_TEST_TMP=$(mktemp -d /dev/shm/vesk-tests.XXXXXX)
else
  VESK_TEST_TMP=$(mktemp -d /tmp/vesk-tests.XXXXXX)
fi
# Servers a test starts of its own run as the postgres user when the tests run as root: it must
# reach its folder below this one (each test's own folders stay private).
chmod 755 "$VESK_TEST_TMP"
trap 'vesk_stop_servers; rm -rf "$VESK_TEST_TMP"; print_phases' EXIT
# The model databases (the schema, the reports' sample) are made once for the whole run and
# copied by every shard and every case process (tests/support/main/Backends.cpp).
export VESK_MODELOS=$VESK_TEST_TMP/modelos
mkdir -p "$VESK_MODELOS"
vesk_start_postgres
vesk_start_ftp
vesk_start_vsftpd
vesk_start_soap
vesk_start_mariadb
phase_end "servidores"

export QT_QPA_PLATFORM=offscreen
set +e
cpu_filhos; cpu0=$CPU_FILHOS
pg0=$(cpu_servidor "${VESK_PG_DATA:-/nenhum}/postmaster.pid")
TMPDIR=$VESK_TEST_TMP ctest --test-dir "$BUILD" --output-on-failure -j"$TEST_JOBS" "$@" | tee "$VESK_TEST_TMP/ctest.log"
status=${PIPESTATUS[0]}
set -e
phase_end "testes"
# What the tests and the PostgreSQL server cost the processors: on a shared machine the wall
# time says little, these say what the run asked of it.
cpu_filhos
cpu_testes=$(awk -v a="$cpu0" -v b="$CPU_FILHOS" 'BEGIN { printf "%.0f", b - a }')
pg1=$(cpu_servidor "${VESK_PG_DATA:-/nenhum}/postmaster.pid")
PHASES[-1]+="  ($cpu_testes s de processador nos testes"
[ -n "$pg0" ] && [ -n "$pg1" ] && PHASES[-1]+=", $(awk -v a="$pg0" -v b="$pg1" 'BEGIN { printf "%.0f", b - a }') s no PostgreSQL"
PHASES[-1]+=")"
# A run that failed keeps what the test servers logged (and ctest's own log) beside this
# script, for the failure read after the servers are gone.
if [ "$status" -ne 0 ]; then
  LOGS=$ROOT/logs-testes/$(date +%Y%m%d-%H%M%S)
  mkdir -p "$LOGS"
  cp "$VESK_TEST_TMP/ctest.log" "$LOGS/"
  (cd "$VESK_SERVERS_DIR" && find . \( -name '*.log' -o -name '*.out' \) -not -path '*/data/*' -not -path '*/tls-data/*' \
    -exec cp --parents {} "$LOGS/" \;) || true
  echo "== Registros dos servidores de teste e do ctest em $LOGS"
fi
# The ten slowest shards, so that a change that slows the run shows itself.
echo "== Os dez shards mais lentos"
sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: +([^ ]+) +\.*[^0-9]*([0-9]+\.[0-9]+) sec.*/\2 \1/p' "$VESK_TEST_TMP/ctest.log" |
  sort -rn | awk 'NR <= 10 { printf "   %8.1f s  %s\n", $1, $2 }'
exit $status
