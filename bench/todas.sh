#!/usr/bin/env bash
# Runs every benchmark but the scale series, one after another, and prints each one's wall
# time and the total against the goal of 5 minutes on a warm machine (samples already kept).
# Usage: bench/todas.sh [build dir] (default: build). PostgreSQL cases need VESK_TEST_PG.
set -u
build=${1:-build}
dir="$build/bench"
[ -d "$dir" ] || { echo "Sem $dir: construa o alvo benchmarks antes." >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
logs="$dir/todas"
mkdir -p "$logs"
total=0
falhas=0
printf '%-26s %9s %s\n' benchmark segundos estado
for exe in "$dir"/*_bench; do
  nome=$(basename "$exe")
  [ "$nome" = escala_bench ] && continue
  inicio=$(date +%s.%N)
  "$exe" >"$logs/$nome.txt" 2>&1
  rc=$?
  fim=$(date +%s.%N)
  s=$(echo "$fim - $inicio" | bc)
  total=$(echo "$total + $s" | bc)
  estado=ok
  [ $rc -eq 0 ] || { estado="falhou ($rc), veja $logs/$nome.txt"; falhas=$((falhas + 1)); }
  printf '%-26s %9.1f %s\n' "$nome" "$s" "$estado"
done
printf '%-26s %9.1f (meta: no máximo 300 s numa máquina já com as amostras)\n' total "$total"
[ $falhas -eq 0 ]
