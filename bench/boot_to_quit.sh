#!/usr/bin/env bash
# Times a headless boot-to-quit of one frame as a whole process, against starting /bin/true, both
# measured in this run. Usage: bench/boot_to_quit.sh [GAME] [RUNS]
# Without GAME it times ./play's build, building it first when needed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -n "${1:-}" ]; then
  game="$1"
else
  game="$root/build/release/game/orvane"
  "$root/tools/build.sh" release orvane
fi
runs="${2:-30}"
if [ ! -x "$game" ]; then
  echo "error: no game program at $game (build it with ./play --help, or give its path)" >&2
  exit 1
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

time_runs() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs ))
}

# Warms the file cache, and shows why when the game cannot even run once.
if ! warm="$("$game" --headless --frames 1 --data-dir "$data" 2>&1 >/dev/null)"; then
  printf 'error: %s --headless --frames 1 failed:\n%s\n' "$game" "$warm" >&2
  exit 1
fi
baseline=$(time_runs /bin/true)
game_ns=$(time_runs "$game" --headless --frames 1 --data-dir "$data")
awk -v g="$game_ns" -v b="$baseline" -v n="$runs" 'BEGIN {
  printf "boot-to-quit, one frame, %d runs: %.2f ms per run; /bin/true: %.2f ms; ratio %.1fx; above baseline %.2f ms\n",
         n, g / 1e6, b / 1e6, g / b, (g - b) / 1e6 }'
