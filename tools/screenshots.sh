#!/usr/bin/env bash
# Takes screenshots of the real program under a virtual display: the logon
# window (collapsed and expanded), the New User dialog, the main window after
# creating a user and logging on with keystrokes, the Options and Account
# Properties dialogs and the locked main window. Writes PNG files into docs/.
#
# Usage: tools/screenshots.sh [build folder]   (default: build)
# Needs xvfb-run, xdotool and ImageMagick's import (scripts/setup installs them).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[ -d "$build" ] || build="$root/$1"
out="$root/docs"
mkdir -p "$out"

if [ -z "${TOLVANE_SCREENSHOT_INNER:-}" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # The program keeps options.ini beside itself: run a copy in a scratch folder.
  mkdir -p "$work/bin" "$work/home/Documents" "$work/runtime"
  chmod 700 "$work/runtime"
  cp "$build/bin/tolvane" "$build/bin/tvhelp.hlp" "$work/bin/"
  export TOLVANE_SCREENSHOT_INNER=1 TOLVANE_WORK="$work" HOME="$work/home" \
         XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 ${TOLVANE_SCREEN:-1024x768x24} -dpi 96" "$0" "$build"
fi

"$TOLVANE_WORK/bin/tolvane" &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

window_named() {
  local id
  id="$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)" || true
  [ -n "$id" ] || { echo "no window named $1" >&2; exit 1; }
  echo "$id"
}

shoot() {  # window id, file name
  sleep 0.7
  import -window "$1" "$out/$2"
  echo "wrote docs/$2"
}

logon="$(window_named '^Logon to Tolvane$')"
xdotool windowfocus --sync "$logon" 2>/dev/null || true
shoot "$logon" logon.png

# F1 opens the help viewer at the logon topic; Escape closes it again.
xdotool key F1
help="$(window_named '^Tolvane Help$')"
shoot "$help" help.png
xdotool windowfocus --sync "$help" 2>/dev/null || true
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$logon" 2>/dev/null || true

# Expanded: Tab to the ">>" button from the user name box and press it.
xdotool key --delay 80 Tab Tab space
shoot "$logon" logon-expanded.png
xdotool key --delay 80 space   # back to collapsed ("<<" keeps the focus)

# New User: Shift+Tab from ">>" twice reaches the user name box; New User is
# three Tabs further on.
xdotool key --delay 80 shift+Tab shift+Tab Tab Tab Tab space
newuser="$(window_named '^New User$')"
xdotool windowfocus --sync "$newuser" 2>/dev/null || true
xdotool type --delay 40 "Alice"
xdotool key Tab
xdotool type --delay 40 "correct horse"
xdotool key Tab
xdotool type --delay 40 "correct horse"
shoot "$newuser" new-user.png
xdotool key Return
sleep 0.5

# Back in the logon window: the focus returns to the New User button.
xdotool windowfocus --sync "$logon" 2>/dev/null || true
xdotool key --delay 80 shift+Tab shift+Tab shift+Tab
xdotool type --delay 40 "Alice"
xdotool key Tab
xdotool type --delay 40 "correct horse"
xdotool key Return

main="$(window_named '^Tolvane - Alice$')"
shoot "$main" main-window.png

# Options (F2) and Account Properties (F10), each closed again with Escape.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key F2
options="$(window_named '^Options$')"
shoot "$options" options.png
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key F10
account="$(window_named '^Account Properties for: Alice$')"
shoot "$account" account-properties.png
xdotool key Escape
sleep 0.3

# Lock Account (F5): the lock panel in place of the data.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key F5
shoot "$main" main-window-locked.png

kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
