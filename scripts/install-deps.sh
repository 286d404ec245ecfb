#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian 12 (bookworm).
# Does nothing when everything is already there.
set -euo pipefail
pkgs=(g++ make cmake qt6-base-dev qt6-qpa-plugins libgl-dev xvfb xauth poppler-utils fonts-dejavu-core libbenchmark-dev)
# The print system and its PDF printer, for the test that prints through a
# real queue; their recommends (avahi, colour management, ...) are not needed.
print_pkgs=(cups cups-client cups-bsd printer-driver-cups-pdf)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
missing_print=()
for p in "${pkgs[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${print_pkgs[@]}"; do installed "$p" || missing_print+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_print[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]} ${missing_print[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "Not root and no sudo: run as root:  apt-get update && apt-get install -y ${missing[*]} &&" \
         "apt-get install -y --no-install-recommends ${missing_print[*]}" >&2
    exit 1
  fi
else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
[ ${#missing[@]} -eq 0 ] || $SUDO apt-get install -y -qq "${missing[@]}"
[ ${#missing_print[@]} -eq 0 ] || $SUDO apt-get install -y -qq --no-install-recommends "${missing_print[@]}"
