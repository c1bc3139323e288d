# Sourced by test.sh: throw-away servers for the tests, on loopback, in temporary folders.
# Each exports the variable its tests look for; a server that cannot start leaves it unset
# (the tests then skip, or fail under CI=true).

# In memory when /dev/shm is there: the database servers then create, write and remove the
# files of the tests' databases without a disk file system's bookkeeping, which costs the
# PostgreSQL server more processor time than the tests' own statements.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  VESK_SERVERS_DIR=$(mktemp -d /dev/shm/vesk-servers.XXXXXX)
else
  VESK_SERVERS_DIR=$(mktemp -d /tmp/vesk-servers.XXXXXX)
fi
VESK_VSFTPD_PIDS=()
chmod 755 "$VESK_SERVERS_DIR"

# The system's interpreter: a "python3" earlier on the PATH may be a version manager's shim,
# which costs a tenth of a second of processor time at every start.
VESK_PY=python3
[ -x /usr/bin/python3 ] && VESK_PY=/usr/bin/python3

vesk_free_port() {
  "$VESK_PY" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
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
  "${as[@]}" "$bindir/initdb" -D "$dir/data" -U vesk --auth=trust -E UTF8 --locale=C.UTF-8 --no-sync >"$VESK_SERVERS_DIR/pg-init.log" 2>&1 || {
    echo "initdb falhou:"; cat "$VESK_SERVERS_DIR/pg-init.log"; return 1; }
  VESK_PG_BIN=$bindir
  VESK_PG_AS=("${as[@]}")
  # The tests' server speaks in the clear; a small second one, a copy of the fresh cluster made
  # before the first starts, speaks TLS for the encrypted-link tests and starts beside it (if it
  # cannot start, only those tests skip).
  local tls_pid=
  if cp -a "$dir/data" "$dir/tls-data" 2>/dev/null; then
    VESK_PG_TLS_DATA=$dir/tls-data
    vesk_start_postgres_tls "$dir" "$(vesk_free_port)" &
    tls_pid=$!
  fi
  # No autovacuum: a test's database lives for seconds, and the workers would visit each of
  # the run's two thousand databases.
  "${as[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 -c autovacuum=off" \
    start >/dev/null || { echo "PostgreSQL não iniciou:"; cat "$dir/server.log"; return 1; }
  VESK_PG_DATA=$dir/data
  "$bindir/createdb" -h 127.0.0.1 -p "$port" -U vesk vesk_test
  export VESK_TEST_PG="Provider=PostgreSQL;Host=127.0.0.1;Port=$port;Database=vesk_test;User ID=vesk"
  echo "PostgreSQL de teste em 127.0.0.1:$port"
  if [ -n "$tls_pid" ] && wait "$tls_pid"; then
    local tls_port
    tls_port=$(cat "$dir/tls/porta")
    export VESK_TEST_PG_TLS="Provider=PostgreSQL;Host=127.0.0.1;Port=$tls_port;Database=postgres;User ID=vesk"
    export VESK_TEST_PG_SSLROOTCERT=$dir/tls/raiz.crt
    echo "PostgreSQL de teste com TLS em 127.0.0.1:$tls_port"
  fi
}

# vesk_start_postgres_tls <dir> <port>: starts the cluster copy <dir>/tls-data on the port with
# ssl=on and a self-signed certificate for 127.0.0.1, which is also its root (<dir>/tls/raiz.crt,
# what the clients verify it with); writes the port to <dir>/tls/porta. Fails with a line that
# says why.
vesk_start_postgres_tls() {
  local dir=$1 port=$2
  local tls=$dir/tls data=$dir/tls-data
  mkdir -p "$tls"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$data/server.key" -out "$data/server.crt" >"$tls/openssl.log" 2>&1 || {
    echo "Certificado do PostgreSQL com TLS não gerado: os testes de TLS serão pulados."; cat "$tls/openssl.log"; return 1; }
  chmod 600 "$data/server.key"
  cp "$data/server.crt" "$tls/raiz.crt"
  chmod 644 "$tls/raiz.crt"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$tls" "$data/server.key" "$data/server.crt"
  "${VESK_PG_AS[@]}" "$VESK_PG_BIN/pg_ctl" -D "$data" -l "$tls/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $tls -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=10 -c shared_buffers=16MB -c ssl=on" \
    start >/dev/null || {
    echo "PostgreSQL com TLS não iniciou: os testes de TLS serão pulados."; cat "$tls/server.log"; return 1; }
  echo "$port" >"$tls/porta"
}

# MariaDB (the staff-agreement data centre's kind of server) on a socket and a loopback port of
# its own, data in a temporary folder; a user with a random password, the tests' database
# creator. Exports VESK_TEST_MARIADB ("Host=..;Port=..;Socket=..;User ID=..;Password=..").
vesk_start_mariadb() {
  local server install client
  server=$(command -v mariadbd || ls /usr/sbin/mariadbd 2>/dev/null || true)
  install=$(command -v mariadb-install-db || true)
  client=$(command -v mariadb || true)
  if [ -z "$server" ] || [ -z "$install" ] || [ -z "$client" ]; then
    echo "MariaDB não encontrado: os testes do data center serão pulados."
    return 0
  fi
  local dir="$VESK_SERVERS_DIR/mariadb" port senha i
  port=$(vesk_free_port)
  senha=$("$VESK_PY" -c 'import secrets; print(secrets.token_hex(8))')
  mkdir -p "$dir"
  "$install" --user=root --datadir="$dir/data" --auth-root-authentication-method=socket \
    --skip-test-db >"$VESK_SERVERS_DIR/mariadb-init.log" 2>&1 || {
    echo "mariadb-install-db falhou:"; cat "$VESK_SERVERS_DIR/mariadb-init.log"; return 1; }
  "$server" --no-defaults --user=root --datadir="$dir/data" --socket="$dir/mysql.sock" --port="$port" \
    --bind-address=127.0.0.1 --pid-file="$dir/mariadb.pid" --log-error="$dir/server.log" \
    --innodb-buffer-pool-size=32M --innodb-flush-log-at-trx-commit=0 --skip-log-bin --max-connections=100 &
  VESK_MARIADB_PID=$!
  for i in $(seq 1 100); do
    if "$client" --no-defaults --socket="$dir/mysql.sock" -u root -e 'SELECT 1' >/dev/null 2>&1; then
      "$client" --no-defaults --socket="$dir/mysql.sock" -u root -e \
        "CREATE USER 'vesk'@'127.0.0.1' IDENTIFIED BY '$senha'; GRANT ALL ON *.* TO 'vesk'@'127.0.0.1';
         CREATE USER 'vesk'@'localhost' IDENTIFIED BY '$senha'; GRANT ALL ON *.* TO 'vesk'@'localhost';" || {
        echo "Usuário do MariaDB de teste não criado."; return 1; }
      export VESK_TEST_MARIADB="Host=127.0.0.1;Port=$port;Socket=$dir/mysql.sock;User ID=vesk;Password=$senha"
      echo "MariaDB de teste em 127.0.0.1:$port"
      return 0
    fi
    sleep 0.2
  done
  echo "O MariaDB de teste não iniciou:"; cat "$dir/server.log"
  return 1
}

vesk_stop_servers() {
  local pid
  for pid in "${VESK_VSFTPD_PIDS[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
  if [ -n "${VESK_MARIADB_PID:-}" ]; then
    kill "$VESK_MARIADB_PID" 2>/dev/null && wait "$VESK_MARIADB_PID" 2>/dev/null || true
  fi
  local data
  for data in "${VESK_PG_DATA:-}" "${VESK_PG_TLS_DATA:-}"; do
    [ -n "$data" ] && { "${VESK_PG_AS[@]}" "$VESK_PG_BIN/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true; }
  done
  rm -rf "$VESK_SERVERS_DIR"
}

# FTP (pyftpdlib) on loopback, one user in a temporary folder that holds the server's
# "atualiza" folder; exports VESK_TEST_FTP, whose Folder is that folder on this machine, where
# the tests put the files the server offers. The server ends when VESK_SERVERS_DIR goes.
vesk_start_ftp() {
  local py=/usr/bin/python3 root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if ! "$py" -c 'import pyftpdlib' 2>/dev/null; then
    echo "pyftpdlib não encontrado: os testes de FTP serão pulados."
    return 0
  fi
  local dir="$VESK_SERVERS_DIR/ftp" port senha i
  port=$(vesk_free_port)
  senha=$("$py" -c 'import secrets; print(secrets.token_hex(8))')
  mkdir -p "$dir/atualiza"
  "$py" "$root/tests/support/peers/servidor_ftp.py" "$port" vesk "$senha" "$dir" >"$VESK_SERVERS_DIR/ftp.log" 2>&1 &
  for i in $(seq 1 50); do
    if "$py" -c "import socket,sys; s=socket.socket(); s.settimeout(0.2); sys.exit(s.connect_ex(('127.0.0.1',$port)))" 2>/dev/null; then
      export VESK_TEST_FTP="Host=127.0.0.1;Port=$port;User ID=vesk;Password=$senha;Folder=$dir"
      echo "FTP de teste em 127.0.0.1:$port"
      return 0
    fi
    sleep 0.2
  done
  echo "O servidor FTP de teste não iniciou:"; cat "$VESK_SERVERS_DIR/ftp.log"
  return 1
}

# Debian's vsftpd on loopback, run as a plain process with a config of its own in a temporary
# folder: one instance speaking plain FTP and one demanding TLS with a self-signed certificate
# made here. Both serve the same folder to the anonymous user (any password), read-only; the
# tests write the files it offers there. Exports VESK_TEST_VSFTPD and VESK_TEST_VSFTPD_TLS
# ("Host=..;Port=..;User ID=..;Password=..;Folder=..", the TLS one also "Certificate=" the
# certificate's file and "Fingerprint=" its SHA-256 fingerprint). The instances end with
# VESK_SERVERS_DIR.
vesk_start_vsftpd() {
  local server
  server=$(command -v vsftpd || ls /usr/sbin/vsftpd 2>/dev/null || true)
  if [ -z "$server" ]; then
    echo "vsftpd não encontrado: os testes com o vsftpd serão pulados."
    return 0
  fi
  local dir="$VESK_SERVERS_DIR/vsftpd" modo porta i
  mkdir -p "$dir/raiz"
  chmod 755 "$dir" "$dir/raiz"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$dir/servidor.key" -out "$dir/servidor.crt" >"$dir/openssl.log" 2>&1 || {
    echo "Certificado do vsftpd não gerado:"; cat "$dir/openssl.log"; return 1; }
  chmod 600 "$dir/servidor.key"
  local impressao
  impressao=$(openssl x509 -in "$dir/servidor.crt" -noout -fingerprint -sha256 | sed 's/^[^=]*=//')
  VESK_VSFTPD_PIDS=()
  for modo in claro tls; do
    porta=$(vesk_free_port)
    {
      echo "listen=YES"; echo "listen_ipv6=NO"; echo "listen_address=127.0.0.1"; echo "listen_port=$porta"
      # A process of the launching user, without the privileged helpers a system service uses.
      echo "run_as_launching_user=YES"; echo "background=NO"
      echo "seccomp_sandbox=NO"; echo "isolate=NO"; echo "isolate_network=NO"
      echo "anonymous_enable=YES"; echo "local_enable=NO"; echo "write_enable=NO"
      echo "anon_root=$dir/raiz"; echo "no_anon_password=NO"
      echo "pasv_enable=YES"; echo "pasv_address=127.0.0.1"
      # Its log (every command and reply), kept by test.sh when a run fails.
      echo "xferlog_enable=YES"; echo "xferlog_std_format=NO"; echo "log_ftp_protocol=YES"
      echo "vsftpd_log_file=$dir/$modo.log"; echo "delay_failed_login=0"
      if [ "$modo" = tls ]; then
        echo "ssl_enable=YES"; echo "allow_anon_ssl=YES"
        echo "force_anon_logins_ssl=YES"; echo "force_anon_data_ssl=YES"
        echo "rsa_cert_file=$dir/servidor.crt"; echo "rsa_private_key_file=$dir/servidor.key"
      fi
    } >"$dir/$modo.conf"
    "$server" "$dir/$modo.conf" >"$dir/$modo.out" 2>&1 &
    VESK_VSFTPD_PIDS+=($!)
    local ouvindo=
    for i in $(seq 1 50); do
      if "$VESK_PY" -c "import socket,sys; s=socket.socket(); s.settimeout(0.2); sys.exit(s.connect_ex(('127.0.0.1',$porta)))" 2>/dev/null; then
        ouvindo=1; break
      fi
      sleep 0.1
    done
    if [ -z "$ouvindo" ]; then
      echo "O vsftpd de teste ($modo) não iniciou:"; cat "$dir/$modo.out"; return 1
    fi
    local texto="Host=127.0.0.1;Port=$porta;User ID=anonymous;Password=vesk@teste;Folder=$dir/raiz"
    if [ "$modo" = tls ]; then
      export VESK_TEST_VSFTPD_TLS="$texto;Certificate=$dir/servidor.crt;Fingerprint=$impressao"
      echo "vsftpd de teste com TLS em 127.0.0.1:$porta"
    else
      export VESK_TEST_VSFTPD="$texto"
      echo "vsftpd de teste em 127.0.0.1:$porta"
    fi
  done
}

# The SOAP peer (tests/support/peers/servidor_soap.py, python3's http.server) on loopback;
# exports VESK_TEST_SOAP, whose Folder holds each scenario the tests write and the requests
# the peer got. The server ends when VESK_SERVERS_DIR goes.
vesk_start_soap() {
  local py=/usr/bin/python3 root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if [ ! -x "$py" ]; then
    echo "python3 não encontrado: os testes do serviço SOAP serão pulados."
    return 0
  fi
  local dir="$VESK_SERVERS_DIR/soap" port i
  port=$(vesk_free_port)
  mkdir -p "$dir"
  "$py" "$root/tests/support/peers/servidor_soap.py" "$port" "$dir" >"$VESK_SERVERS_DIR/soap.log" 2>&1 &
  for i in $(seq 1 50); do
    if "$py" -c "import socket,sys; s=socket.socket(); s.settimeout(0.2); sys.exit(s.connect_ex(('127.0.0.1',$port)))" 2>/dev/null; then
      export VESK_TEST_SOAP="Host=127.0.0.1;Port=$port;Folder=$dir"
      echo "SOAP de teste em 127.0.0.1:$port"
      return 0
    fi
    sleep 0.2
  done
  echo "O servidor SOAP de teste não iniciou:"; cat "$VESK_SERVERS_DIR/soap.log"
  return 1
}
