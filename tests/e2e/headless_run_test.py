#!/usr/bin/env python3
"""End-to-end checks of the game program run headless: the save file it leaves, the session count
across runs, the state dump, scripts, and how it answers a wrong command line."""

import json
import os
import sys
import tempfile
import unittest

import flows

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/game/orvane"
HEADER = bytes.fromhex("0001000000FFFFFFFF01000000000000000601000000")
MEMBERS = [
    "lastApplicationLaunchTime", "consecutiveDaysLaunches", "lastApplicationQuitTime",
    "firstApplicationLaunchTime", "sessionCount", "noAds", "subscribed", "lifeTimeCollect",
    "rateboxShown", "fakeRVRetryUsed", "fakeRVclaimMultiplierUsed", "playerName", "softCurrency",
    "hardCurrency", "keyCount", "levelGiftProgression", "haveGotFirstChestSkin", "lastDailyGiftDate",
    "levelProgression", "postGameLevelDoneCount", "totalLevelDoneCount", "haveCompleteTutorial",
    "unlockableContentDataList",
]


def run(*args, check=True):
    result = flows.run_logged([GAME, *args])
    if check and result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr}")
    return result


def offer_made_today(folder):
    """A save whose daily offer was made "in the future": the menu opens without the offer popup."""
    header = bytes.fromhex("0001000000FFFFFFFF01000000000000000601000000")
    text = json.dumps({"lastDailyGiftDate": 4294967295}, separators=(",", ":")).encode()
    with open(os.path.join(folder, "product.sav"), "wb") as handle:
        handle.write(header + bytes([len(text)]) + text + b"\x0b")


def read_save(folder):
    with open(os.path.join(folder, "product.sav"), "rb") as handle:
        data = handle.read()
    assert data[:22] == HEADER, data[:22].hex()
    length, shift, offset = 0, 0, 22
    while True:
        byte = data[offset]
        offset += 1
        length |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            break
    text = data[offset:offset + length].decode("utf-8")
    assert data[offset + length:] == b"\x0b"
    return text, json.loads(text, object_pairs_hook=lambda pairs: pairs)


class HeadlessRun(unittest.TestCase):
    def test_save_file_layout_and_session_count(self):
        with tempfile.TemporaryDirectory() as folder:
            dump = os.path.join(folder, "out.json")
            run("--headless", "--seconds", "3", "--data-dir", folder, "--dump-state", dump)
            text, pairs = read_save(folder)
            self.assertEqual([name for name, _ in pairs], MEMBERS)
            self.assertNotIn(" ", text.replace('"PLAYER"', ""))
            self.assertEqual(dict(pairs)["sessionCount"], 1)
            with open(dump) as handle:
                state = json.load(handle)
            self.assertEqual(state["scene"], "MainScene")
            self.assertEqual(state["saved"]["text"], text)
            self.assertIn("preferences", state)
            self.assertIn("log", state)

            run("--headless", "--seconds", "1", "--data-dir", folder)
            _, pairs = read_save(folder)
            self.assertEqual(dict(pairs)["sessionCount"], 2)

    def test_runs_repeat_exactly(self):
        outputs = []
        for _ in range(2):
            with tempfile.TemporaryDirectory() as folder:
                run("--headless", "--seconds", "2", "--now", "1741608000", "--seed", "7", "--data-dir", folder)
                outputs.append(read_save(folder)[0])
        self.assertEqual(outputs[0], outputs[1])

    def test_script_pause_and_dump(self):
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "flow.txt")
            mid = os.path.join(folder, "mid.json")
            with open(script, "w") as handle:
                handle.write("# a player leaves and comes back\n"
                             "at 1.5 pause\n"
                             f"at 2.0 dump {mid}\n"
                             "at 3.0 resume\n"
                             "at 3.5 offline\n"
                             "at 4.0 quit\n")
            run("--headless", "--script", script, "--data-dir", folder, "--now", "1741608000")
            with open(mid) as handle:
                state = json.load(handle)
            self.assertTrue(state["paused"])
            texts = [line["text"] for line in state["log"]]
            self.assertIn("OnApplicationPause : True", texts)
            self.assertEqual(state["saved"]["record"]["lastApplicationQuitTime"], 1741608001)

    def test_bad_input_is_refused_with_a_message(self):
        cases = [
            (["--headless", "--frames", "-3"], "frames"),
            (["--headless", "--bogus"], "bogus"),
            (["--headless", "--dt", "abc"], "dt"),
        ]
        for args, word in cases:
            result = run(*args, check=False)
            self.assertNotEqual(result.returncode, 0, args)
            self.assertIn(word, result.stderr + result.stdout, args)
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "bad.txt")
            with open(script, "w") as handle:
                handle.write("at 1 pause\nat zero resume\n")
            result = run("--headless", "--script", script, "--data-dir", folder, check=False)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("bad.txt:2:", result.stderr)

    def test_window_mode_runs_the_game(self):
        # With no display the window comes from SDL's offscreen driver; the game runs in real time.
        with tempfile.TemporaryDirectory() as folder:
            dump = os.path.join(folder, "out.json")
            # The GL driver keeps allocations for the process's life: no leak check in sanitizer builds.
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                       ASAN_OPTIONS="detect_leaks=0")
            # The start button, then a finger goes down on the in-level panel and drags up: the boat moves.
            offer_made_today(folder)
            script = os.path.join(folder, "finger.txt")
            with open(script, "w") as handle:
                handle.write("at 2.5 tap MainPanel/m_startBtn\nat 3 touch down 270 300\nat 3.1 touch move 270 420\n")
            shot = os.path.join(folder, "shot.png")
            result = flows.run_logged([GAME, "--seconds", "5", "--data-dir", folder, "--dump-state", dump,
                                       "--script", script, "--screenshot", shot], env=env)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(dump) as handle:
                state = json.load(handle)
            self.assertEqual(state["scene"], "MainScene")
            self.assertGreater(state["frame"], 30)
            self.assertEqual(state["game"]["state"], "InGame", state["game"])
            self.assertGreater(state["game"]["level"]["playerBoat"]["position"][2], -11.0)
            with open(shot, "rb") as handle:
                self.assertEqual(handle.read(8), b"\x89PNG\r\n\x1a\n")
            _, pairs = read_save(folder)
            self.assertEqual(dict(pairs)["sessionCount"], 1)

    def test_help(self):
        result = run("--help")
        self.assertIn("--headless", result.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
