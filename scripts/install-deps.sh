#!/usr/bin/env bash
# Installs what one use of the tree needs, on Debian 12 (bookworm):
#   scripts/install-deps.sh run    building and running the program (make run)
#   scripts/install-deps.sh test   the above, and the test tools (make test, the default)
#   scripts/install-deps.sh fuzz   the program's build, and clang with libFuzzer (make fuzz)
# Does nothing when everything is already there. Never starts, enables or
# configures the machine's own print system: the tests run a cupsd of their own.
set -euo pipefail
profile=${1:-test}

# g++, cmake and Qt build the program; qt6-qpa-plugins shows its windows;
# qt6-translations-l10n: Qt's own buttons and dialogs in French; libcups2-dev
# lets printing ask the print system whether it took the page;
# fonts-urw-base35 holds Nimbus Sans Narrow, the face of the values drawn on
# the form where Arial Narrow is missing; fonts-dejavu-core holds DejaVu Sans,
# the face of the values drawn on the form, in its regular and bold faces only:
# fonts-dejavu-extra adds its oblique faces (and DejaVu Serif's italic ones),
# so that a printer font chosen italic is printed and offered in a real face.
run_pkgs=(g++ make cmake qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-dejavu-core
          fonts-dejavu-extra fonts-urw-base35 libcups2-dev)
# xvfb, openbox and xdotool: the tests of window activation and keyboard focus
# run on an X server of their own with a window manager and type through it;
# x11-utils (xwininfo) reads the window manager's frames of the windows;
# x11-xserver-utils (xrdb) sets the screen's dpi in the X resources, as a desktop does;
# locales: a French system for the tests of numbers in files; poppler-utils
# reads printed PDFs back; libbenchmark-dev: make bench; fonts-noto-mono holds
# Noto Sans Mono, a family with no italic face, for the font dialog's test;
# clang: the test that what make fuzz builds compiles with it (without
# libFuzzer, which only make fuzz needs).
test_pkgs=(xvfb xauth openbox xdotool x11-utils x11-xserver-utils locales poppler-utils libbenchmark-dev fonts-noto-mono clang)
# The print system and its PDF printer, for the test that prints through a
# queue of its own; their recommends (avahi, colour management, ...) are not needed.
print_pkgs=(cups cups-client cups-bsd printer-driver-cups-pdf)
# clang with its runtime libraries, which hold libFuzzer and the sanitizers.
fuzz_pkgs=(clang libclang-rt-dev)

case "$profile" in
  run)  pkgs=("${run_pkgs[@]}"); want_print=0; want_french=0 ;;
  test) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}"); want_print=1; want_french=1 ;;
  fuzz) pkgs=("${run_pkgs[@]}" "${fuzz_pkgs[@]}"); want_print=0; want_french=0 ;;
  *) echo "usage: $0 [run|test|fuzz]" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
missing_print=()
for p in "${pkgs[@]}"; do installed "$p" || missing+=("$p"); done
if [ "$want_print" = 1 ]; then
  for p in "${print_pkgs[@]}"; do installed "$p" || missing_print+=("$p"); done
fi
french_locale() { locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; }
need_french=0
[ "$want_french" = 1 ] && ! french_locale && need_french=1
[ ${#missing[@]} -eq 0 ] && [ ${#missing_print[@]} -eq 0 ] && [ "$need_french" = 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=(sudo); else
    echo "Not root and no sudo: as root, run  scripts/install-deps.sh $profile  (README: For the driver, Starting it)." >&2
    exit 1
  fi
else SUDO=(); fi

if [ ${#missing[@]} -ne 0 ] || [ ${#missing_print[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]} ${missing_print[*]}"
  "${SUDO[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -ne 0 ]; then
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

if [ ${#missing_print[@]} -ne 0 ]; then
  # The packages' own scripts would start the machine's cupsd, enable it at
  # boot, and, with a cupsd running, make a "PDF" queue its default printer.
  # While they run, a policy-rc.d refuses to start or reload cups (and
  # hands every other service to the policy that was there, if any), and
  # CUPS_SERVER points their lpstat and lpadmin at a socket where no print
  # server listens, so that they find none to change.
  policy=/usr/sbin/policy-rc.d
  saved=/usr/sbin/policy-rc.d.vopal-saved
  had_daemon=0
  installed cups-daemon && had_daemon=1
  placed=0
  restore_policy() {
    [ "$placed" = 1 ] || return 0
    if [ -e "$saved" ]; then "${SUDO[@]}" mv -f "$saved" "$policy"; else "${SUDO[@]}" rm -f "$policy"; fi
    placed=0
  }
  trap restore_policy EXIT
  trap 'exit 1' INT TERM
  # A run killed before it could clean up left the machine's policy aside.
  if [ -e "$saved" ]; then "${SUDO[@]}" mv -f "$saved" "$policy"
  elif grep -qs "Vopal's scripts/install-deps.sh" "$policy"; then "${SUDO[@]}" rm -f "$policy"; fi
  if [ -e "$policy" ]; then "${SUDO[@]}" mv -f "$policy" "$saved"; fi
  placed=1
  "${SUDO[@]}" tee "$policy" >/dev/null <<EOF
#!/bin/sh
# Written by Vopal's scripts/install-deps.sh while it installs the print
# system for the tests; removed when it is done.
case "\$1" in cups|cups.*|cups-browsed*) exit 101 ;; esac
if [ -x $saved ]; then exec $saved "\$@"; fi
exit 0
EOF
  "${SUDO[@]}" chmod 755 "$policy"
  echo "Installing the print system for the tests only: the machine's own print system is neither started nor"
  echo "changed (the packages' messages that CUPS could not be reloaded or started are expected)."
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive CUPS_SERVER=/nonexistent/vopal-no-cupsd.sock \
    apt-get install -y -qq --no-install-recommends "${missing_print[@]}"
  restore_policy
  trap - EXIT INT TERM
  if [ "$had_daemon" = 0 ]; then
    # A print server newly installed for the tests is not started at boot.
    for unit in cups.path cups.socket cups.service; do
      "${SUDO[@]}" deb-systemd-helper disable "$unit" >/dev/null 2>&1 || true
    done
    "${SUDO[@]}" update-rc.d cups disable >/dev/null 2>&1 || true
  fi
fi

if [ "$need_french" = 1 ]; then
  echo "Generating the locale fr_FR.UTF-8"
  "${SUDO[@]}" sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
  "${SUDO[@]}" locale-gen >/dev/null
fi
