#!/usr/bin/env bash
# A script `salon --script` cannot open is refused with exit code 5 and the
# reason; an unknown option with exit code 64.
# Usage: script_errors_test.sh SALON OUT_DIR
set -uo pipefail
salon=$1 out=$2
mkdir -p "$out"
failed=0

# expect CODE TEXT ARGS...: exit code CODE and TEXT on the error output.
expect() {
  local want=$1 text=$2 err code
  shift 2
  err=$(env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen timeout 60 "$salon" "$@" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne "$want" ] || ! grep -qF -- "$text" <<<"$err"; then
    echo "script_errors_test: $*: exit code $code (want $want), output:" >&2
    echo "$err" >&2
    failed=1
  fi
}

expect 5 "cannot read $out/none.txt: no such file or directory" --script "$out/none.txt" --quit
expect 5 "cannot read $out: it is a directory, not a script" --script "$out" --quit
locked="$out/locked.txt"
echo launch >"$locked"
chmod 000 "$locked"
# Modes do not stop root; a kernel file that only takes writes does.
if cat "$locked" >/dev/null 2>&1; then locked=/proc/sys/vm/drop_caches; fi
expect 5 "cannot read $locked: permission denied" --script "$locked" --quit
chmod 600 "$out/locked.txt"
expect 64 'unknown option "--bogus"' --bogus
exit $failed
