#!/usr/bin/env bash
# Times a headless boot-to-quit of one frame as a whole process, against starting /bin/true, both
# measured in this run. Usage: bench/boot_to_quit.sh [GAME] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/release/game/orvane}"
runs="${2:-30}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

time_runs() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs ))
}

"$game" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1 # warm the file cache
baseline=$(time_runs /bin/true)
game_ns=$(time_runs "$game" --headless --frames 1 --data-dir "$data")
awk -v g="$game_ns" -v b="$baseline" -v n="$runs" 'BEGIN {
  printf "boot-to-quit, one frame, %d runs: %.2f ms per run; /bin/true: %.2f ms; ratio %.1fx; above baseline %.2f ms\n",
         n, g / 1e6, b / 1e6, g / b, (g - b) / 1e6 }'
