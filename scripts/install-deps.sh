#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian 12 (bookworm).
# Does nothing when everything is already there.
set -euo pipefail
pkgs=(g++ make cmake qt6-base-dev qt6-qpa-plugins libgl-dev xvfb xauth poppler-utils fonts-dejavu-core libbenchmark-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "Not root and no sudo: run as root:  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}"
