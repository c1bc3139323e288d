#!/bin/sh
# The moc of AUTOMOC, through a cache kept beside the compiler cache: a fresh clone's build then
# runs moc only for the headers that changed, as ccache spares it the compilations.
#   moc-em-cache.sh <source root> <moc> <moc's arguments...>
# An entry is found by this script's text, moc's own version, its arguments and the header's
# text, and is used only while every file moc read for it (the dependency file moc writes) still
# reads the same: the headers it includes can change its output (the includes it adds for the
# types it names). The clone's folder is written as @RAIZ@ in the entries, so that another clone
# at another path finds them.
# Entries unused for 30 days are removed. Without sha256sum, or with no cache folder, moc just
# runs.
raiz=$1
moc=$2
shift 2

cache=${VESK_MOC_CACHE:-}
if [ -z "$cache" ] && command -v ccache >/dev/null 2>&1; then
  dir=$(ccache -k cache_dir 2>/dev/null) && [ -n "$dir" ] && cache=$dir/vesk-moc
fi
if [ -z "$cache" ] || ! command -v sha256sum >/dev/null 2>&1 || ! mkdir -p "$cache" 2>/dev/null; then
  exec "$moc" "$@"
fi

saida=
cabecalho=
depfile=no
anterior=
for a in "$@"; do
  case $anterior in
    -o) saida=$a ;;
  esac
  [ "$a" = --output-dep-file ] && depfile=yes
  anterior=$a
  cabecalho=$a
done
if [ -z "$saida" ] || [ "$depfile" != yes ] || [ ! -f "$cabecalho" ]; then
  exec "$moc" "$@"
fi

# The output names the header by its path from the output's folder: the clone's folder is taken
# out of the entries only when the build folder is inside the clone, where that path is the same
# in every clone.
case $saida in
  "$raiz"/*)
    normaliza() { sed "s|$raiz|@RAIZ@|g"; }
    restaura() { sed "s|@RAIZ@|$raiz|g"; }
    ;;
  *)
    normaliza() { cat; }
    restaura() { cat; }
    ;;
esac

chave=$({
  cat "$0"
  ls -lL "$moc" | awk '{ print $5, $6, $7, $8 }'
  printf '%s\n' "$@" | normaliza
  cat "$cabecalho"
} | sha256sum | cut -c1-64)
entrada=$cache/$(echo "$chave" | cut -c1-2)/$chave

if [ -f "$entrada/somas" ] && restaura <"$entrada/somas" | sha256sum --status -c 2>/dev/null &&
   restaura <"$entrada/dep" >"$saida.d.tmp" && cp "$entrada/saida" "$saida.tmp" 2>/dev/null; then
  if mv -f "$saida.tmp" "$saida" && mv -f "$saida.d.tmp" "$saida.d"; then
    touch "$entrada"
    exit 0
  fi
fi
rm -f "$saida.tmp" "$saida.d.tmp"

"$moc" "$@" || exit $?
[ -f "$saida" ] && [ -f "$saida.d" ] || exit 0

# The files moc read: the dependency file's names after the target, one a line.
tmp=$(mktemp -d "$cache/.nova.XXXXXX") || exit 0
sed -e 's/^[^:]*: *//' -e 's/\\$//' "$saida.d" | tr ' ' '\n' | sed '/^$/d' >"$tmp/lidos"
if xargs -d '\n' sha256sum <"$tmp/lidos" >"$tmp/lidos.somas" 2>/dev/null &&
   normaliza <"$tmp/lidos.somas" >"$tmp/somas" && normaliza <"$saida.d" >"$tmp/dep" &&
   cp "$saida" "$tmp/saida"; then
  rm -f "$tmp/lidos" "$tmp/lidos.somas"
  mkdir -p "$(dirname "$entrada")"
  rm -rf "$entrada"
  mv -T "$tmp" "$entrada" 2>/dev/null || rm -rf "$tmp"
else
  rm -rf "$tmp"
fi
# Entries no build has used for 30 days go (a hit touches its entry).
find "$cache" -mindepth 2 -maxdepth 2 -type d -mtime +30 -exec rm -rf {} + 2>/dev/null
find "$cache" -mindepth 1 -maxdepth 1 -name '.nova.*' -mmin +60 -exec rm -rf {} + 2>/dev/null
exit 0
