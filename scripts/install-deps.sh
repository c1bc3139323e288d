#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need; skips what is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache lld pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql
  postgresql postgresql-client libpq-dev mariadb-server
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libssl-dev openssl libcurl4-openssl-dev
  fonts-dejavu-core fonts-liberation
  sqlite3 libsqlite3-dev libzstd-dev locales python3-pyftpdlib vsftpd
  libxlsxwriter-dev poppler-utils libquazip1-qt6-dev cups-client libreoffice-writer-nogui
  xvfb openbox x11-utils xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalando pacotes: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

# The tests start vsftpd themselves; a system service the package just set up would only open
# port 21 to the machine's users.
for p in "${missing[@]}"; do
  if [ "$p" = vsftpd ] && command -v systemctl >/dev/null && systemctl is-active --quiet vsftpd 2>/dev/null; then
    $SUDO systemctl disable --now vsftpd >/dev/null 2>&1 || true
  fi
done
