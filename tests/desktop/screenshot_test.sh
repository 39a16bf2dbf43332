#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, saves the splash screen after
# 3 simulated seconds and checks the picture is not blank.
# Usage: screenshot_test.sh SALON PNG_CHECK OUT_DIR
set -euo pipefail
salon=$1 check=$2 out=$3
mkdir -p "$out"
shot="$out/splash.png"
rm -f "$shot"
export SDL_AUDIODRIVER=dummy
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 1024x1024x24' "$salon" --frame 576x768 --screenshot "$shot" --time 3
else
  echo "screenshot_test: no xvfb-run here, using SDL's offscreen driver" >&2
  SDL_VIDEODRIVER=offscreen "$salon" --frame 576x768 --screenshot "$shot" --time 3
fi
"$check" "$shot" 576 768
