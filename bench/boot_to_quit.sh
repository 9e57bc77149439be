#!/usr/bin/env bash
# Times two headless runs as whole processes, against starting /bin/true, all measured in this run: a
# boot-to-quit of one frame, and a boot to the menu taking its first tap (the settings button, on a save
# whose daily offer is already made, so no popup covers the menu). Gives wall time and the process's CPU
# time (all its threads, from getrusage of the children), each as a ratio to /bin/true's.
# Usage: bench/boot_to_quit.sh [GAME] [RUNS]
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

menu="$(mktemp -d)"
trap 'rm -rf "$data" "$menu"' EXIT
python3 -c "
import sys; sys.path.insert(0, '$root/tests/e2e'); import flows
flows.write_save('$menu', flows.OFFER_MADE)"
# The launch cover lifts 1.8 s into the game: the first moment a tap reaches the menu.
printf 'at 1.8 tap MainPanel/m_settingsBtn\n' >"$menu/script.txt"

# Prints the mean wall and CPU nanoseconds of one run of the command.
time_runs() {
  python3 - "$runs" "$@" <<'PY'
import resource, subprocess, sys, time
def cpu_ns():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (usage.ru_utime + usage.ru_stime) * 1e9
runs, command = int(sys.argv[1]), sys.argv[2:]
before = cpu_ns()
start = time.perf_counter_ns()
for _ in range(runs):
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
wall = (time.perf_counter_ns() - start) / runs
cpu = (cpu_ns() - before) / runs
print(f"{wall:.0f} {cpu:.0f}")
PY
}

# Warms the file cache, and shows why when the game cannot even run once.
if ! warm="$("$game" --headless --frames 1 --data-dir "$data" 2>&1 >/dev/null)"; then
  printf 'error: %s --headless --frames 1 failed:\n%s\n' "$game" "$warm" >&2
  exit 1
fi
"$game" --headless --seconds 1.82 --script "$menu/script.txt" --data-dir "$menu" >/dev/null 2>&1
read -r base_wall base_cpu < <(time_runs /bin/true)
read -r one_wall one_cpu < <(time_runs "$game" --headless --frames 1 --data-dir "$data")
read -r menu_wall menu_cpu < <(time_runs "$game" --headless --seconds 1.82 --script "$menu/script.txt" \
  --data-dir "$menu")
report() {
  awk -v name="$1" -v w="$2" -v c="$3" -v bw="$base_wall" -v bc="$base_cpu" -v n="$runs" 'BEGIN {
    printf "%-34s %d runs: wall %7.2f ms (%6.1fx /bin/true)   CPU %7.2f ms (%6.1fx /bin/true)\n",
           name, n, w / 1e6, w / bw, c / 1e6, (bc > 0 ? c / bc : 0) }'
}
report "/bin/true" "$base_wall" "$base_cpu"
report "boot-to-quit, one frame" "$one_wall" "$one_cpu"
report "boot to the menu taking a tap" "$menu_wall" "$menu_cpu"
