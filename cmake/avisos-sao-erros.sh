#!/bin/sh
# The compiler launcher of a build with VESK_WERROR: runs the compilation given (the rest of the
# command line, ccache's included) and fails it when the compiler printed a warning, as -Werror
# would. The compiler's own command line stays as it is, so a build with and one without share
# the cache; ccache replays a cached unit's warnings, so a hit fails as a compilation does. The
# object of a failed unit is removed, so the next build compiles it again.
avisos=$(mktemp "${TMPDIR:-/tmp}/vesk-avisos.XXXXXX") || exit 1
"$@" 2>"$avisos"
status=$?
cat "$avisos" >&2
if [ "$status" -eq 0 ] && grep -q 'warning: ' "$avisos"; then
  status=1
  objeto=
  anterior=
  for a in "$@"; do
    [ "$anterior" = -o ] && objeto=$a
    anterior=$a
  done
  [ -n "$objeto" ] && rm -f "$objeto"
  echo "error: the compiler warned, and VESK_WERROR makes a warning an error" >&2
fi
rm -f "$avisos"
exit "$status"
