#!/usr/bin/env bash
# Runs every benchmark but the scale series, one after another, and prints each one's wall
# time, the processor seconds it and its child processes took (user + system; the database
# server's own are not counted) and the machine's load when it ended, then the totals against
# the goal of 5 minutes on a warm machine (samples already kept: the SQLite files, and the
# PostgreSQL samples' dumps beside them, which a new server restores instead of building them).
# On a shared machine the wall time follows its load; the processor seconds much less.
# Usage: bench/todas.sh [build dir] (default: build). PostgreSQL cases need VESK_TEST_PG.
set -u
build=${1:-build}
dir="$build/bench"
[ -d "$dir" ] || { echo "Sem $dir: construa o alvo benchmarks antes." >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
logs="$dir/todas"
mkdir -p "$logs"
# The processor seconds (user + system) of the children waited for so far, as `times` writes
# them to $tempos (run in this shell: a subshell counts none of them).
tempos="$logs/.tempos"
cpu_filhos() {
  tail -n 1 "$tempos" | awk '{
    s = 0
    for (i = 1; i <= 2; ++i) { split($i, p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] }
    printf "%.2f", s }'
}
total=0
total_cpu=0
falhas=0
printf '%-26s %9s %9s %7s %s\n' benchmark segundos cpu carga estado
for exe in "$dir"/*_bench; do
  nome=$(basename "$exe")
  [ "$nome" = escala_bench ] && continue
  times >"$tempos"
  cpu0=$(cpu_filhos)
  inicio=$(date +%s.%N)
  "$exe" >"$logs/$nome.txt" 2>&1
  rc=$?
  fim=$(date +%s.%N)
  times >"$tempos"
  cpu=$(echo "$(cpu_filhos) - $cpu0" | bc)
  s=$(echo "$fim - $inicio" | bc)
  total=$(echo "$total + $s" | bc)
  total_cpu=$(echo "$total_cpu + $cpu" | bc)
  estado=ok
  [ $rc -eq 0 ] || { estado="falhou ($rc), veja $logs/$nome.txt"; falhas=$((falhas + 1)); }
  printf '%-26s %9.1f %9.1f %7s %s\n' "$nome" "$s" "$cpu" "$(cut -d' ' -f1 /proc/loadavg 2>/dev/null)" "$estado"
done
printf '%-26s %9.1f %9.1f (meta: no máximo 300 s numa máquina já com as amostras)\n' total "$total" "$total_cpu"
[ $falhas -eq 0 ]
