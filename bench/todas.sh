#!/usr/bin/env bash
# Runs every benchmark but the scale series and prints each one's wall time, the processor
# seconds it and its child processes took (user + system; the database server's own are not
# counted) and the machine's load when it ended, then the run's wall time and processor seconds
# against the goal of 5 minutes on a warm machine (samples already kept: the SQLite files, and the
# PostgreSQL samples' dumps beside them, which a new server restores instead of building them).
# First the PostgreSQL samples are restored, several at once, while nothing is timed. Then, one
# at a time, the benchmarks whose figures are times against a person's or a printer's pace, or
# waits, which a neighbour's load would move, those that time a case and its baseline apart in a
# few runs each (a neighbour starting or ending between them moves their ratio), and those that
# time processes starting or memory filling up (a neighbour moves both); then the others two at a
# time, the longest of the last run first: each of those sets a routine against its baseline in
# the same run, interleaved or over many runs, on databases of its own (no two of them open the
# same kept sample).
# On a shared machine the wall time follows its load; the processor seconds much less.
# Usage: bench/todas.sh [build dir] (default: build). PostgreSQL cases need VESK_TEST_PG;
# VESK_BENCH_LADO_A_LADO sets how many of the others run at once (default 2).
set -u
build=${1:-build}
dir="$build/bench"
[ -d "$dir" ] || { echo "Sem $dir: construa o alvo benchmarks antes." >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
logs="$dir/todas"
mkdir -p "$logs"
rm -f "$logs"/.fim-* "$logs"/.tempos-*
sozinhos=(cancelar_bench dia_loja_bench estacoes_bench rede_bench troca_arquivo_bench
  curva_abc_bench geracao_nfp_bench produtos_vendedor_bench relatorio_vendas_bench shell_bench script_bench)
lado_a_lado=${VESK_BENCH_LADO_A_LADO:-2}  # 1: each benchmark alone, as to compare a figure's spread
# The wall time of each benchmark in the last run, the order of the next.
duracoes="$logs/duracoes"

# The processor seconds (user + system) of the children of the shell that wrote the file with
# `times`.
cpu_filhos() {
  tail -n 1 "$1" | awk '{
    s = 0
    for (i = 1; i <= 2; ++i) { split($i, p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] } }
    END { printf "%.2f", s }'
}
# corre <nome> <comando...>: runs the command in a shell of its own, which writes, once it ends,
# its processor seconds (.tempos-<nome>) and its exit status, start and end (.fim-<nome>).
corre() {
  local nome=$1
  shift
  (
    inicio=$(date +%s.%N)
    "$@"
    rc=$?
    fim=$(date +%s.%N)
    times >"$logs/.tempos-$nome"
    echo "$rc $inicio $fim" >"$logs/.fim-$nome"
  )
}
total_cpu=0
falhas=0
# relata <nome>: the line of a finished run.
relata() {
  local nome=$1 rc inicio fim cpu s estado=ok
  read -r rc inicio fim <"$logs/.fim-$nome"
  cpu=$(cpu_filhos "$logs/.tempos-$nome")
  s=$(echo "$fim - $inicio" | bc)
  total_cpu=$(echo "$total_cpu + $cpu" | bc)
  [ "$rc" -eq 0 ] || { estado="falhou ($rc), veja $logs/$nome.txt"; falhas=$((falhas + 1)); }
  printf '%-26s %9.1f %9.1f %7s %s\n' "$nome" "$s" "$cpu" "$(cut -d' ' -f1 /proc/loadavg 2>/dev/null)" "$estado"
  echo "$nome $s" >>"$duracoes.novas"
  rm -f "$logs/.fim-$nome" "$logs/.tempos-$nome"
}

inicio_todas=$(date +%s.%N)
rm -f "$duracoes.novas"
printf '%-26s %9s %9s %7s %s\n' benchmark segundos cpu carga estado

# The kept PostgreSQL samples, the largest first, restored into the server four at a time.
if [ -n "${VESK_TEST_PG:-}" ] && [ -x "$dir/amostras_pg" ]; then
  amostras=$(cd "$dir/amostras" 2>/dev/null && ls -S -- *.pgdump 2>/dev/null | sed 's/\.pgdump$//')
  if [ -n "$amostras" ]; then
    corre amostras_pg sh -c 'printf "%s\n" "$2" | xargs -P 4 -n 1 "$1"' - "$dir/amostras_pg" "$amostras" \
      >"$logs/amostras_pg.txt" 2>&1
    relata amostras_pg
  fi
fi

# The benchmarks, in the last run's order of wall time, the longest first (the others after them).
todos=()
for exe in "$dir"/*_bench; do
  nome=$(basename "$exe")
  [ "$nome" = escala_bench ] || todos+=("$nome")
done
ordem=$( { [ -f "$duracoes" ] && sort -k2 -rn "$duracoes" | awk '{print $1}'; printf '%s\n' "${todos[@]}"; } |
  awk '!visto[$0]++')
juntos=()
for nome in $ordem; do
  [[ " ${todos[*]} " == *" $nome "* ]] || continue
  if [[ " ${sozinhos[*]} " == *" $nome "* ]]; then
    corre "$nome" "$dir/$nome" >"$logs/$nome.txt" 2>&1
    relata "$nome"
  else
    juntos+=("$nome")
  fi
done
correndo=()
for nome in "${juntos[@]}" ""; do
  # Wait for a place (at the end, for every run to end), reporting each run as it ends.
  while [ ${#correndo[@]} -ge $lado_a_lado ] || { [ -z "$nome" ] && [ ${#correndo[@]} -gt 0 ]; }; do
    wait -n
    perdidos=$?  # 127: no run left to wait for, whatever has not ended as it should
    restantes=()
    for c in "${correndo[@]}"; do
      [ -f "$logs/.fim-$c" ] || [ $perdidos -ne 127 ] || { echo "127 0 0" >"$logs/.fim-$c"; : >"$logs/.tempos-$c"; }
      if [ -f "$logs/.fim-$c" ]; then relata "$c"; else restantes+=("$c"); fi
    done
    correndo=("${restantes[@]}")
  done
  [ -n "$nome" ] || break
  corre "$nome" "$dir/$nome" >"$logs/$nome.txt" 2>&1 &
  correndo+=("$nome")
done

mv -f "$duracoes.novas" "$duracoes"
total=$(echo "$(date +%s.%N) - $inicio_todas" | bc)
printf '%-26s %9.1f %9.1f (meta: no máximo 300 s numa máquina já com as amostras)\n' total "$total" "$total_cpu"
[ $falhas -eq 0 ]
