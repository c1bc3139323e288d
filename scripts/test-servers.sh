# Sourced by test.sh: throw-away servers for the tests, on loopback, in temporary folders.
# Each exports the variable its tests look for; a server that cannot start leaves it unset
# (the tests then skip, or fail under CI=true).

VESK_SERVERS_DIR=$(mktemp -d /tmp/vesk-servers.XXXXXX)
chmod 755 "$VESK_SERVERS_DIR"

vesk_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

vesk_start_postgres() {
  local bindir
  bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "PostgreSQL não encontrado: os testes de PostgreSQL serão pulados."
    return 0
  fi
  local dir="$VESK_SERVERS_DIR/pg" port
  port=$(vesk_free_port)
  mkdir -p "$dir"
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$dir"
    as=(runuser -u postgres --)
  fi
  "${as[@]}" "$bindir/initdb" -D "$dir/data" -U vesk --auth=trust -E UTF8 --locale=C.UTF-8 >"$VESK_SERVERS_DIR/pg-init.log" 2>&1 || {
    echo "initdb falhou:"; cat "$VESK_SERVERS_DIR/pg-init.log"; return 1; }
  "${as[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null || { echo "PostgreSQL não iniciou:"; cat "$dir/server.log"; return 1; }
  VESK_PG_BIN=$bindir
  VESK_PG_DATA=$dir/data
  VESK_PG_AS=("${as[@]}")
  "$bindir/createdb" -h 127.0.0.1 -p "$port" -U vesk vesk_test
  export VESK_TEST_PG="Provider=PostgreSQL;Host=127.0.0.1;Port=$port;Database=vesk_test;User ID=vesk"
  echo "PostgreSQL de teste em 127.0.0.1:$port"
}

vesk_stop_servers() {
  if [ -n "${VESK_PG_DATA:-}" ]; then
    "${VESK_PG_AS[@]}" "$VESK_PG_BIN/pg_ctl" -D "$VESK_PG_DATA" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$VESK_SERVERS_DIR"
}
