#!/usr/bin/env bash
# Installs what is missing, builds, prepares the sample installation and starts the
# sales program (./run.sh cadastros starts the master-data program).
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

./scripts/install-deps.sh

BUILD=${VESK_BUILD_DIR:-$ROOT/build}
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what this script starts: the two programs and the set-up tool (./test.sh builds the
# tests, the benchmarks target the benchmarks).
inicio=$(date +%s)
cmake --build "$BUILD" -j"$(nproc)" --target VeskVendas VeskCadastros veskdb
echo "Compilação: $(( $(date +%s) - inicio )) s"

# The install root: programs in bin/, vesk.ini, instalacao.ini, logs and the SQLite
# database in the folder above.
INSTALL="$BUILD/root"
mkdir -p "$INSTALL/bin" "$INSTALL/layouts"
# The first preparation gives this sample installation its own secrets instead of the
# shipped defaults, and prints each password a newcomer needs (shown this time only).
NOVOS=()
if [ ! -f "$INSTALL/instalacao.ini" ]; then
  NOVOS=(--nova-senha-administrador --nova-senha-liberacao --nova-senha-padrao --nova-chave-cripto)
fi
"$BUILD/db/veskdb" instala --raiz "$INSTALL" "${NOVOS[@]}" | grep -v '^aplicado: '
if [ ${#NOVOS[@]} -gt 0 ]; then
  echo "Anote as senhas acima: elas não são mostradas de novo (veja o README para trocá-las)."
fi

case "${1:-vendas}" in
  cadastros) PROGRAM=VeskCadastros ;;
  *) PROGRAM=VeskVendas ;;
esac

if [ -x "$INSTALL/bin/$PROGRAM" ]; then
  exec "$INSTALL/bin/$PROGRAM"
else
  echo "Banco de exemplo preparado em $INSTALL."
  echo "O programa $PROGRAM ainda não faz parte desta versão."
fi
