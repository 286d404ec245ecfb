#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian 12 (bookworm).
# Does nothing when everything is already there.
set -euo pipefail
# qt6-translations-l10n: Qt's own buttons and dialogs in French; xvfb,
# openbox and xdotool: the tests of window activation and keyboard focus run
# on a real X server with a window manager and type through it; locales: a
# French system for the tests of numbers in files.
pkgs=(g++ make cmake qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev xvfb xauth openbox xdotool
      locales poppler-utils fonts-dejavu-core libbenchmark-dev)
# The print system and its PDF printer, for the test that prints through a
# real queue; their recommends (avahi, colour management, ...) are not needed.
print_pkgs=(cups cups-client cups-bsd printer-driver-cups-pdf)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
missing_print=()
for p in "${pkgs[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${print_pkgs[@]}"; do installed "$p" || missing_print+=("$p"); done
# The French locale, generated once.
french_locale() { locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; }
[ ${#missing[@]} -eq 0 ] && [ ${#missing_print[@]} -eq 0 ] && french_locale && exit 0
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "Not root and no sudo: run as root:  apt-get update && apt-get install -y ${missing[*]} &&" \
         "apt-get install -y --no-install-recommends ${missing_print[*]} && locale-gen fr_FR.UTF-8" >&2
    exit 1
  fi
else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -ne 0 ] || [ ${#missing_print[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]} ${missing_print[*]}"
  $SUDO apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || $SUDO apt-get install -y -qq "${missing[@]}"
  [ ${#missing_print[@]} -eq 0 ] || $SUDO apt-get install -y -qq --no-install-recommends "${missing_print[@]}"
fi
if ! french_locale; then
  echo "Generating the locale fr_FR.UTF-8"
  $SUDO sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
