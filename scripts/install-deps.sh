#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; does nothing when all are present.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libsqlite3-dev sqlite3
  libcurl4-openssl-dev libjsoncpp-dev libzip-dev libssl-dev zlib1g-dev libwxgtk3.2-dev libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth gettext locales tzdata p7zip-full wx3.2-i18n desktop-file-utils
  appstream shared-mime-info openssl
  # Other programs reading saved reports and printouts.
  pandoc ghostscript poppler-utils
  libfinance-qif-perl
  # Other programs reading our CSV exports.
  python3 hledger)

# One query for all of them; a package dpkg has never heard of is missing too.
status=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
declare -A installed=()
while read -r name want flag state; do
  [[ "$want $flag $state" == "install ok installed" ]] && installed[$name]=1
done <<<"$status"
missing=()
for p in "${packages[@]}"; do
  [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Tests prove that machine-readable numbers ignore a comma-decimal locale.
locales=$(locale -a 2>/dev/null || true)
if ! grep -qi '^de_DE\.utf-\?8$' <<<"$locales"; then
  echo "Generating locale de_DE.UTF-8"
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
