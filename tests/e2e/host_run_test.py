#!/usr/bin/env python3
"""End-to-end checks of how the program host ends a run: stop signals quit as a player would (the quit
save and the state dump), a file-size limit is reported and the old save kept, a wrong command line or
script is refused with the usage code before the game starts, a file that cannot be written fails the
run after the quit save, and a scripted pause in a window stops the frames until the resume."""

import json
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import flows

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/game/orvane"
NOW = 1741608000
USAGE = 2
# The GL driver keeps allocations for the process's life: no leak check in sanitizer builds.
WINDOW_ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")


def run(*args, env=None, preexec_fn=None):
    return flows.run_logged([GAME, *args], env=env, preexec_fn=preexec_fn)


def saved_quit_time(folder):
    """The save file's lastApplicationQuitTime: 0 until the game has saved as it quits, then at least NOW."""
    with open(os.path.join(folder, "product.sav"), "rb") as handle:
        found = re.search(rb'"lastApplicationQuitTime":(\d+)', handle.read())
    return int(found.group(1))


def write_script(folder, text):
    path = os.path.join(folder, "flow.txt")
    with open(path, "w") as handle:
        handle.write(text)
    return path


def wait_for(path, process, seconds=60):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        if process.poll() is not None or time.monotonic() > deadline:
            raise AssertionError(f"{path} never appeared (exit {process.poll()})")
        time.sleep(0.05)


def load(path):
    with open(path) as handle:
        return json.load(handle)


class StopSignals(unittest.TestCase):
    def stop_with(self, number, window):
        with tempfile.TemporaryDirectory() as folder:
            ready = os.path.join(folder, "ready.json")
            dump = os.path.join(folder, "out.json")
            script = write_script(folder, f"at 0.5 dump {ready}\n")
            args = ["--seconds", "100000", "--data-dir", folder, "--now", str(NOW), "--script", script,
                    "--dump-state", dump]
            process = subprocess.Popen([GAME, *([] if window else ["--headless"]), *args],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                       env=WINDOW_ENV if window else None)
            try:
                wait_for(ready, process)
                process.send_signal(number)
                _, err = process.communicate(timeout=60)
                flows.show_log(process.args, err)
            finally:
                if process.poll() is None:
                    process.kill()
            self.assertEqual(process.returncode, 128 + number, err)
            self.assertTrue(os.path.exists(dump), "no state dump")
            self.assertGreaterEqual(saved_quit_time(folder), NOW, "no quit save")

    def test_a_stop_signal_quits_as_a_player_would(self):
        cases = [(signal.SIGINT, False), (signal.SIGTERM, False), (signal.SIGHUP, False), (signal.SIGHUP, True)]
        for number, window in cases:
            with self.subTest(signal=number.name, window=window):
                self.stop_with(number, window)


class FileSizeLimit(unittest.TestCase):
    def test_a_save_past_the_limit_is_reported_and_the_old_save_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            first = run("--headless", "--seconds", "1", "--data-dir", folder, "--now", str(NOW))
            self.assertEqual(first.returncode, 0, first.stderr)
            with open(os.path.join(folder, "product.sav"), "rb") as handle:
                before = handle.read()
            limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64))
            second = run("--headless", "--seconds", "1", "--data-dir", folder, "--now", str(NOW + 86400),
                         preexec_fn=limit)
            self.assertEqual(second.returncode, 0, second.stderr)
            self.assertIn("cannot write", second.stderr)
            with open(os.path.join(folder, "product.sav"), "rb") as handle:
                self.assertEqual(handle.read(), before)


class RefusedInput(unittest.TestCase):
    def test_a_wrong_command_line_gets_the_usage_code_and_a_short_message(self):
        cases = [
            (["--seconds", "nan"], "--seconds: not a number"),
            (["--seconds", "-nan"], "--seconds: not a number"),
            (["--dt", "nan", "--frames", "5"], "--dt: not a number"),
            (["--seconds", "1e308"], "--seconds: at most"),
            (["--frames", "9223372036854775807"], "--frames: at most"),
            (["--frames", "5", "--seed", "x"], "--seed: not a whole number"),
            (["--frames", "5", "--bogus"], "--bogus"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for args, message in cases:
                with self.subTest(args=args):
                    result = run("--headless", "--data-dir", folder, *args)
                    self.assertEqual(result.returncode, USAGE, result.stderr)
                    self.assertIn(message, result.stderr)
                    self.assertLess(len(result.stderr), 200, result.stderr)
            self.assertFalse(os.path.exists(os.path.join(folder, "product.sav")), "the game started")

    def test_script_arguments_are_checked_before_the_game_starts(self):
        cases = [
            ("at 200 stick 5\n", "flow.txt:1: 'stick' takes two numbers"),
            ("at 1 start\nat 2 quit now\n", "flow.txt:2: 'quit' takes no arguments"),
            ("at 1 pause please\n", "flow.txt:1: 'pause' takes no arguments"),
            ("at 1 touch sideways 10 10\n", "flow.txt:1: 'touch' takes down, move or up"),
            ("at 1 dump\n", "flow.txt:1: 'dump' takes 1 argument"),
        ]
        for text, message in cases:
            with self.subTest(script=text), tempfile.TemporaryDirectory() as folder:
                result = run("--headless", "--data-dir", folder, "--script", write_script(folder, text))
                self.assertEqual(result.returncode, USAGE, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(folder, "product.sav")), "the game started")

    def test_both_limits_stop_at_the_nearer(self):
        # The dump's frame is the index of the last frame, counted from 0.
        cases = [(["--frames", "30", "--seconds", "10"], 29), (["--frames", "3000", "--seconds", "1"], 59)]
        for args, frames in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as folder:
                dump = os.path.join(folder, "out.json")
                result = run("--headless", "--data-dir", folder, "--dump-state", dump, *args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(load(dump)["frame"], frames)


class FailedWrites(unittest.TestCase):
    def test_an_unwritable_output_fails_the_run_after_the_quit_save(self):
        missing = "/nonexistent-orvane-folder/out"
        cases = [
            (["--seconds", "1", "--dump-state", missing + ".json"], "Cannot write the state dump"),
            (["--seconds", "1", "--screenshot", missing + ".png"], "Cannot write the screenshot"),
            (["--script", None], "flow.txt:2: "),
        ]
        for args, message in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as folder:
                if args == ["--script", None]:
                    args = ["--script", write_script(folder, f"at 0.5 start\nat 1 dump {missing}.json\nat 5 quit\n")]
                result = run("--headless", "--data-dir", folder, "--now", str(NOW), *args, env=WINDOW_ENV)
                self.assertNotEqual(result.returncode, 0)
                self.assertNotEqual(result.returncode, USAGE)
                self.assertIn(message, result.stderr)
                self.assertGreaterEqual(saved_quit_time(folder), NOW, "no quit save")


class WindowPause(unittest.TestCase):
    def test_a_scripted_pause_stops_the_frames_until_the_resume_and_a_tap(self):
        with tempfile.TemporaryDirectory() as folder:
            during = [os.path.join(folder, f"paused{i}.json") for i in range(2)]
            end = os.path.join(folder, "end.json")
            held = os.path.join(folder, "held.json")
            # Back in the foreground the game waits under its veil for a tap, which only resumes it.
            # (Paused once the main scene is up: the launch scene has no veil.)
            script = write_script(folder, f"at 2.5 pause\nat 2.7 dump {during[0]}\nat 3.9 dump {during[1]}\n"
                                          f"at 4.1 resume\nat 4.5 dump {held}\nat 4.6 touch down 200 200\n"
                                          "at 4.65 touch up 200 200\nat 5.6 quit\n")
            result = run("--data-dir", folder, "--script", script, "--dump-state", end, env=WINDOW_ENV)
            self.assertEqual(result.returncode, 0, result.stderr)
            first, second, last = load(during[0]), load(during[1]), load(end)
            self.assertTrue(first["paused"] and second["paused"])
            self.assertEqual(first["frame"], second["frame"])
            self.assertEqual(first["time"], second["time"])
            self.assertGreater(second["realtime"] - first["realtime"], 0.8)
            self.assertFalse(last["paused"])
            self.assertEqual(load(held)["time"], second["time"], "still under the veil until the tap")
            self.assertGreater(last["frame"], second["frame"])
            self.assertGreater(last["time"], second["time"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
