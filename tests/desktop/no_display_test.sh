#!/usr/bin/env bash
# Without a display `salon` says so in one line and exits with code 2,
# instead of crashing or hanging.
# Usage: no_display_test.sh SALON
set -uo pipefail
salon=$1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  timeout 60 "$salon" --frames 1 2>&1 >/dev/null)
code=$?
echo "$err"
if [ "$code" -ne 2 ]; then
  echo "no_display_test: exit code $code, expected 2" >&2
  exit 1
fi
grep -q "cannot open a display\|cannot open a window" <<<"$err" || {
  echo "no_display_test: no clear message" >&2
  exit 1
}
