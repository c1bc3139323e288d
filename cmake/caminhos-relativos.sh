#!/bin/bash
# Compiler launcher of the script engine's units (cmake/Vesk.cmake, vesk_perfil_motor): runs the
# rest of the command line with the tree's absolute paths made relative to the build folder.
#   caminhos-relativos.sh <tree> <tree from the build folder> <command...>
# GCC keys a function's counts by the paths of its files: given relative paths, a clone elsewhere
# counts under the same keys, its counts are the same file, and the engine's units hit the cache.
raiz=$1
relativo=$2
shift 2
args=()
for a in "$@"; do
  if [ "$a" = "-I$raiz" ]; then
    a="-I$relativo"
  else
    a=${a//"$raiz/"/"$relativo/"}
  fi
  args+=("$a")
done
exec "${args[@]}"
