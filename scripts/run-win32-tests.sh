#!/usr/bin/env bash
# Runs the Win32 layer's tests inside Wine on a private X display and Wine prefix.
# Usage: scripts/run-win32-tests.sh [test names...]   (builds the Windows side first)
# VRILO3_WINE_PREFIX chooses the prefix (default build/wine-win32-tests; created once, then reused).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-windows.sh
test_exe="$PWD/build/windows/tests/win32/win32_platform_test.exe"

export WINEPREFIX="${VRILO3_WINE_PREFIX:-$PWD/build/wine-win32-tests}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
export DISPLAY=":${display}"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display}" ] && break; sleep 0.05; done

if [ ! -f "$WINEPREFIX/.vrilo3-ready" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1
  # Every process joins one virtual desktop, so foreground and focus behave as on Windows.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.vrilo3-ready"
fi

# One server for the whole run; the first process starts services and the desktop, which
# keep its standard streams open, so it gets none.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1

wine "$test_exe" "$@" </dev/null
