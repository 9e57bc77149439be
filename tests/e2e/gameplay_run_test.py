#!/usr/bin/env python3
"""End-to-end play of the first levels, headless: the autoplay bot wins level 0 and the counters move;
steering into a mine on the first level with mines loses it and changes no counter; a finger on the
stick panel starts and steers the boat, and a tap after the end loads the next level."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/game/orvane"
HEADER = bytes.fromhex("0001000000FFFFFFFF01000000000000000601000000")


def write_save(folder, record):
    text = json.dumps(record, separators=(",", ":")).encode()
    length, prefix = len(text), bytearray()
    while True:
        low = length & 0x7F
        length >>= 7
        prefix.append(low | (0x80 if length else 0))
        if not length:
            break
    with open(os.path.join(folder, "product.sav"), "wb") as handle:
        handle.write(HEADER + bytes(prefix) + text + b"\x0b")


def play(folder, *args):
    dump = os.path.join(folder, "out.json")
    result = subprocess.run([GAME, "--headless", "--data-dir", folder, "--dump-state", dump, *args],
                            capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise AssertionError(f"exit {result.returncode}: {result.stderr}")
    with open(dump) as handle:
        return json.load(handle)


class GameplayRun(unittest.TestCase):
    def test_autoplay_wins_the_first_level(self):
        with tempfile.TemporaryDirectory() as folder:
            state = play(folder, "--autoplay", "--seconds", "120")
            self.assertEqual(state["game"]["state"], "EndGame", state["game"])
            record = state["saved"]["record"]
            self.assertEqual(record["levelProgression"], 1)
            self.assertEqual(record["totalLevelDoneCount"], 1)
            level = state["game"]["level"]
            self.assertEqual(level["homeBoat"]["load"], level["homeBoat"]["capacity"])

    def test_steering_into_a_mine_loses_and_changes_no_counter(self):
        with tempfile.TemporaryDirectory() as folder:
            # Level 4 has a mine nearly straight ahead of the start, at (-0.8, -1); the boat starts at (0, -12).
            write_save(folder, {"levelProgression": 4})
            script = os.path.join(folder, "mine.txt")
            with open(script, "w") as handle:
                handle.write("at 2.5 start\nat 2.6 stick -0.16 1\nat 15 dump " + os.path.join(folder, "lost.json") +
                             "\nat 16 touch down 270 500\nat 16.1 touch up 270 500\n")
            after_tap = play(folder, "--script", script, "--seconds", "17")
            with open(os.path.join(folder, "lost.json")) as handle:
                state = json.load(handle)
            self.assertEqual(state["game"]["state"], "EndGame", state["game"])
            # A tap after a loss loads the same level again.
            self.assertEqual(after_tap["game"]["state"], "InMenu", after_tap["game"])
            self.assertEqual(after_tap["game"]["level"]["index"], 4)
            self.assertTrue(state["game"]["level"]["playerBoat"]["sinking"])
            record = state["saved"]["record"]
            self.assertEqual(record["levelProgression"], 4)
            self.assertEqual(record["totalLevelDoneCount"], 0)
            self.assertIn("Failure", [impulse["type"] for impulse in state["haptics"]])


    def test_a_finger_on_the_stick_starts_and_steers_the_boat(self):
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "finger.txt")
            # Screen pixels from the bottom left of the 540x960 screen: a drag straight up.
            with open(script, "w") as handle:
                handle.write("at 2.5 touch down 270 300\nat 2.6 touch move 270 340\nat 2.7 touch move 270 420\n"
                             "at 6 dump " + os.path.join(folder, "held.json") + "\nat 6.1 touch up 270 420\n")
            state = play(folder, "--script", script, "--seconds", "8")
            with open(os.path.join(folder, "held.json")) as handle:
                held = json.load(handle)
            self.assertEqual(held["game"]["state"], "InGame", held["game"])
            start_z = -12.0  # where the first level puts the boat
            self.assertGreater(held["game"]["level"]["playerBoat"]["position"][2], start_z + 3.0)
            # Let go: the boat coasts to a stop rather than being pushed on.
            self.assertLess(state["game"]["level"]["playerBoat"]["position"][2] - held["game"]["level"]["playerBoat"]["position"][2], 6.0)

    def test_a_tap_after_a_win_loads_the_next_level(self):
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "tap.txt")
            with open(script, "w") as handle:
                handle.write("at 110 autoplay off\nat 110.5 touch down 270 500\nat 110.6 touch up 270 500\n")
            state = play(folder, "--autoplay", "--script", script, "--seconds", "114")
            self.assertEqual(state["game"]["state"], "InMenu", state["game"])
            self.assertEqual(state["game"]["level"]["index"], 1, state["game"]["level"])
            self.assertEqual(state["saved"]["record"]["levelProgression"], 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
