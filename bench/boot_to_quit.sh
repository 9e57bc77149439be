#!/usr/bin/env bash
# Times whole headless runs of the game as processes, against starting /bin/true, all measured in this
# run: a boot-to-quit of one frame, a boot to the menu taking its first tap (the settings button, on a
# save whose daily offer is already made, so no popup covers the menu), and that same boot as a first
# launch, before the data folder keeps the synthesised sounds. For each: the median wall time and the
# median CPU time of the process (all its threads, from wait4 of each child) over the runs, after
# warm-up runs, with the spread of the middle half of the runs; and the instructions it executes (all
# threads; from perf where the machine has hardware counters, else one run under callgrind, which is
# slow but exact and the same from run to run: the figure to compare between machines and days).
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
runs="${2:-21}"
if [ ! -x "$game" ]; then
  echo "error: no game program at $game (build it with ./play --help, or give its path)" >&2
  exit 1
fi
data="$(mktemp -d)"
menu="$(mktemp -d)"
first="$(mktemp -d)"
trap 'rm -rf "$data" "$menu" "$first"' EXIT
python3 -c "
import sys; sys.path.insert(0, '$root/tests/e2e'); import flows
flows.write_save('$menu', flows.OFFER_MADE)"
# The launch cover lifts 1.8 s into the game: the first moment a tap reaches the menu.
printf 'at 1.8 tap MainPanel/m_settingsBtn\n' >"$menu/script.txt"

# Shows why when the game cannot even run once.
if ! warm="$("$game" --headless --frames 1 --data-dir "$data" 2>&1 >/dev/null)"; then
  printf 'error: %s --headless --frames 1 failed:\n%s\n' "$game" "$warm" >&2
  exit 1
fi

python3 - "$runs" "$game" "$data" "$menu" "$first" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

runs, game, data, menu, first = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
one_frame = [game, "--headless", "--frames", "1", "--data-dir", data]
to_menu = [game, "--headless", "--seconds", "1.82", "--script", os.path.join(menu, "script.txt"),
           "--data-dir", menu]
first_menu = [game, "--headless", "--seconds", "1.82", "--script", os.path.join(menu, "script.txt"),
              "--data-dir", first]


def fresh_first_launch():
    """The data folder of a first launch: the save and nothing the game keeps (no sounds)."""
    for name in os.listdir(first):
        os.remove(os.path.join(first, name))
    shutil.copy(os.path.join(menu, "product.sav"), first)


def once(command, before=None):
    """(wall ns, CPU ns) of one run; what `before` prepares is not timed."""
    if before:
        before()
    start = time.perf_counter_ns()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter_ns() - start
    # A run that failed (a tap the menu did not take) measured something else: stop there.
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"error: {' '.join(command)} failed:\n{child.stderr.read().decode(errors='replace')}")
    child.stderr.close()
    return wall, (usage.ru_utime + usage.ru_stime) * 1e9


def measure(command, before=None):
    for _ in range(3):  # warm-up: the file cache, and what the game keeps in its data folder
        once(command, before)
    walls, cpus = zip(*(once(command, before) for _ in range(runs)))
    return walls, cpus


def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


def perf_instructions(command):
    try:
        result = subprocess.run(["perf", "stat", "-x", ",", "-e", "instructions:u"] + command,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return None
    for line in result.stderr.splitlines():
        fields = line.split(",")
        if len(fields) > 2 and "instructions" in fields[2] and fields[0].strip().isdigit():
            return int(fields[0])
    return None


def callgrind_instructions(command, before=None):
    if not shutil.which("valgrind"):
        return None
    if before:
        before()
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        result = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + command,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=600)
        for line in result.stderr.splitlines():
            if "Collected :" in line:
                return int(line.split(":")[-1].strip().replace(",", ""))
    return None


def instructions(command, before=None):
    counted = perf_instructions(command)
    if counted is not None:
        return counted, "perf"
    # Under callgrind the game runs some 50 times slower, so its sound thread gets through more of its
    # work before a short run quits: count a first launch only when the figure is for that.
    counted = callgrind_instructions(command, before)
    return counted, "callgrind" if counted is not None else "n/a"


rows = [("/bin/true", ["/bin/true"], None), ("boot-to-quit, one frame", one_frame, None),
        ("boot to the menu taking a tap", to_menu, None),
        ("  the same, as a first launch", first_menu, fresh_first_launch)]
results = []
for name, command, before in rows:
    walls, cpus = measure(command, before)
    count, source = instructions(command, before)
    results.append((name, statistics.median(walls), quartiles(walls), statistics.median(cpus),
                    quartiles(cpus), count, source))

base_wall, base_cpu = results[0][1], results[0][3]
print(f"{runs} runs each after 3 warm-up runs; medians, with the middle half of the runs in brackets")
print(f"{'':32} {'wall ms':>8} {'[quartiles]':>15} {'x true':>7}  {'CPU ms':>7} {'[quartiles]':>15} "
      f"{'x true':>7}  {'instructions':>14}")
for name, wall, (wall_lo, wall_hi), cpu, (cpu_lo, cpu_hi), count, source in results:
    counted = f"{count / 1e6:10.1f} M ({source})" if count is not None else "n/a"
    print(f"{name:32} {wall / 1e6:8.2f} [{wall_lo / 1e6:6.2f}-{wall_hi / 1e6:6.2f}] {wall / base_wall:6.1f}x  "
          f"{cpu / 1e6:7.2f} [{cpu_lo / 1e6:6.2f}-{cpu_hi / 1e6:6.2f}] "
          f"{cpu / base_cpu if base_cpu else 0:6.1f}x  {counted}")
one = results[1]
for name, wall, _, cpu, _, count, _ in results[2:]:
    above = f", {(count - one[5]) / 1e6:.1f} M instructions" if count and one[5] else ""
    print(f"{name.strip()}: {(wall - one[1]) / 1e6:.2f} ms wall and {(cpu - one[3]) / 1e6:.2f} ms CPU above "
          f"the one-frame run{above}")
PY
