#!/usr/bin/env bash
# Replays a script in a real window under Xvfb (salon --script --fast
# --quit), then replays it headless and checks each of the window's shots
# against the scene at that moment (salon_replay_check).
# Usage: replay_test.sh SALON REPLAY_CHECK SCRIPT OUT_DIR
set -euo pipefail
salon=$1 check=$2 script=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cd "$out"
rm -f ./*.png
# The game's assets, with mostly clear pictures for what is drawn over the
# work: an opaque placeholder of the hand's nail shines or of the tattoo's
# outline would hide the nail paint and the coloured parts under it.
rm -rf assets
cp -r "$here/../../assets" assets
for k in 1 2 3 4 5; do cp "$here/../support/fixtures/clear_nail_shine.png" "assets/H_Decoration_Nail_Shining_Use_$k.png"; done
cp "$here/../support/fixtures/clear_outline.png" assets/ani1Stroke_Part.png
export SALON_ASSETS=$PWD/assets
export SDL_AUDIODRIVER=dummy
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 1024x1024x24' "$salon" --script "$script" --fast --quit >/dev/null
else
  echo "replay_test: no xvfb-run here, using SDL's offscreen driver" >&2
  SDL_VIDEODRIVER=offscreen "$salon" --script "$script" --fast --quit >/dev/null
fi
"$check" "$script"
