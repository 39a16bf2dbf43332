#!/usr/bin/env bash
# Without a display `salon` says so and exits with code 2, instead of
# crashing, hanging, or playing in no window at all.
# Usage: no_display_test.sh SALON
set -uo pipefail
salon=$1
failed=0

# expect_no_display LABEL ENV... -- ARGS...
expect_no_display() {
  local label=$1
  shift
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  local err code
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "${envs[@]}" \
    timeout 30 "$salon" "$@" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne 2 ] || ! grep -q "cannot open a display" <<<"$err"; then
    echo "no_display_test: $label: exit code $code, output:" >&2
    echo "$err" >&2
    failed=1
  fi
}

expect_no_display "X11 asked for" SDL_VIDEODRIVER=x11 -- --frames 1
# SDL's own fallback is its offscreen driver; a player's run must not take it.
# A console with a KMS display could show the game, so only check without one.
if ! ls /dev/dri/card* >/dev/null 2>&1; then
  expect_no_display "interactive run" -- --frame 576x768
fi
exit $failed
