#!/usr/bin/env bash
# Replays a script in a real window under Xvfb (salon --script --fast
# --quit), then replays it headless and checks each of the window's shots
# against the scene at that moment (salon_replay_check).
# Usage: replay_test.sh SALON REPLAY_CHECK SCRIPT OUT_DIR
set -euo pipefail
salon=$1 check=$2 script=$3 out=$4
mkdir -p "$out"
cd "$out"
rm -f ./*.png
export SDL_AUDIODRIVER=dummy
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 1024x1024x24' "$salon" --script "$script" --fast --quit >/dev/null
else
  echo "replay_test: no xvfb-run here, using SDL's offscreen driver" >&2
  SDL_VIDEODRIVER=offscreen "$salon" --script "$script" --fast --quit >/dev/null
fi
"$check" "$script"
