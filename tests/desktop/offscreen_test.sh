#!/usr/bin/env bash
# Runs that end by themselves need no display: without one `salon` draws
# them offscreen and exits 0, without a word about the missing session, and
# a script's shot has the frame it has in a window (768 × 1024 by default).
# Usage: offscreen_test.sh SALON PNG_CHECK OUT_DIR
set -uo pipefail
salon=$1 check=$2 out=$3
mkdir -p "$out"
cd "$out"
rm -f ./*.png
failed=0
printf 'launch\nwait 1\nshot script_shot.png\n' >script.txt
printf 'frame 300 500\nlaunch\nwait 1\nshot framed_shot.png\n' >framed.txt

# no_display LABEL ARGS...: the run, with no display and no session, exits 0
# and says nothing of either.
no_display() {
  local label=$1 err code
  shift
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy \
    timeout 60 "$salon" "$@" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne 0 ] || grep -qiE "display|XDG_RUNTIME_DIR" <<<"$err"; then
    echo "offscreen_test: $label: exit code $code, output:" >&2
    echo "$err" >&2
    failed=1
  fi
}

# shot_is FILE W H
shot_is() {
  "$check" "$1" "$2" "$3" >/dev/null || { echo "offscreen_test: $1 is not a $2 x $3 frame" >&2; failed=1; }
  rm -f "$1"
}

no_display "--frames" --frames 2
no_display "--screenshot" --screenshot offscreen.png --time 1
shot_is offscreen.png 576 768
no_display "--script --quit" --script script.txt --quit --fast
shot_is script_shot.png 768 1024
no_display "--script with a frame line" --script framed.txt --quit --fast
shot_is framed_shot.png 300 500
if command -v xvfb-run >/dev/null; then
  SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x1024x24' "$salon" --script script.txt --quit --fast \
    >/dev/null 2>&1 || { echo "offscreen_test: the script failed in a window" >&2; failed=1; }
  shot_is script_shot.png 768 1024
fi
exit $failed
