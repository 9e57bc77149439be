#!/usr/bin/env python3
"""End-to-end play of fever and the finisher, headless, the autoplay bot at the stick: five survivors
taken aboard fill the fever gauge and start fever (coins count double, the boat goes faster, the wake
glows), which runs out during play; once the survivors aboard and those on the home boat would fill it,
the level enters its finisher: the finisher camera, the beacon over the home boat and the finisher hint;
the level gauge follows the home boat's load; the won level leaves nothing of fever behind."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402
from flows import OFFER_MADE, START, Run, text_of, write_save  # noqa: E402

flows.use_game_from_argv()

# The tenth level: 14 survivors for a home boat of 12, far enough apart for a fever to run out in play.
LONG_LEVEL = 9
# The fourth level: 6 survivors close to the home boat; the sixth aboard starts the finisher.
SHORT_LEVEL = 3
FINISHER_HINT = "BRING THEM TO THE BIG BOAT!"


def timeline(first, last, step):
    """Dump lines named t<tenths of a second> from `first` to `last` seconds."""
    lines, tenths = [], int(first * 10)
    while tenths <= int(last * 10):
        lines.append((tenths / 10, f"dump t{tenths}"))
        tenths += int(step * 10)
    return lines


class FeverAndFinisher(unittest.TestCase):
    def play(self, folder, level, last, step=0.5):
        write_save(folder, {"levelProgression": level, "totalLevelDoneCount": level, **OFFER_MADE})
        lines = [(2.5, START), (2.6, "autoplay on")] + timeline(3, last, step)
        run = Run(folder, lines, last + 0.5)
        return [run[command[5:]] for _, command in lines if command.startswith("dump ")]

    def test_fever_is_reached_felt_and_runs_out_in_play(self):
        with tempfile.TemporaryDirectory() as folder:
            states = self.play(folder, LONG_LEVEL, 40)
            games = [state["game"] for state in states]
            during = [i for i, game in enumerate(games) if game["fever"]["active"]]
            self.assertTrue(during, "fever never started")
            first = games[during[0]]
            self.assertIn(first["state"], ("InGame", "InFinisher"))
            self.assertGreaterEqual(first["level"]["playerBoat"]["load"], 5, "five survivors aboard fill it")
            for game in (games[i] for i in during):
                fever = game["fever"]
                self.assertTrue(fever["inLevel"], "the level plays fever while the gauge runs it")
                self.assertEqual(fever["coinsPerCoin"], 2)
                self.assertAlmostEqual(fever["boatSpeedFactor"], 1.25, places=4)
                self.assertTrue(fever["wakeGlow"])
                self.assertGreater(fever["remainingSeconds"], 0)
            # Within each fever its time runs down (a level may hold a second fever).
            first_run = [during[0]]
            for i in during[1:]:
                if i != first_run[-1] + 1:
                    break
                first_run.append(i)
            remaining = [games[i]["fever"]["remainingSeconds"] for i in first_run]
            self.assertEqual(remaining, sorted(remaining, reverse=True), "the fever's time runs down")
            self.assertIn("FEVER!", [text_of(states[during[0]], "Title")])

            after = games[first_run[-1] + 1]
            self.assertIn(after["state"], ("InGame", "InFinisher"), "the fever ran out while the level played on")
            self.assertFalse(after["fever"]["active"])
            self.assertFalse(after["fever"]["inLevel"])
            self.assertEqual(after["fever"]["coinsPerCoin"], 1)
            self.assertAlmostEqual(after["fever"]["boatSpeedFactor"], 1.0, places=4)
            self.assertFalse(after["fever"]["wakeGlow"])

            # The level gauge follows the home boat's load, up to the win.
            fills = [game["progress"]["gaugeFill"] for game in games if game["state"] != "EndGame"]
            self.assertEqual(fills, sorted(fills), "the level gauge only moves forward")
            self.assertTrue(all(game["progress"]["gaugeShown"] for game in games if game["state"] == "InGame"))
            for game in games:
                progress = game["progress"]
                if game["state"] != "EndGame":
                    self.assertAlmostEqual(progress["gaugeFill"], progress["delivered"] / progress["capacity"],
                                           places=4)

            ended = games[-1]
            self.assertEqual(ended["state"], "EndGame", "the bot wins the level")
            self.assertEqual(states[-1]["ui"]["currentPanel"], "WinPanel")
            self.assertFalse(ended["fever"]["inLevel"])
            self.assertAlmostEqual(ended["fever"]["boatSpeedFactor"], 1.0, places=4)

    def test_the_finisher_frames_the_home_boat_marks_it_and_shows_its_hint(self):
        with tempfile.TemporaryDirectory() as folder:
            states = self.play(folder, SHORT_LEVEL, 24, 0.25)
            games = [state["game"] for state in states]
            finisher = [i for i, game in enumerate(games) if game["state"] == "InFinisher"]
            self.assertTrue(finisher, "the finisher never started")
            self.assertEqual(games[finisher[0] - 1]["state"], "InGame", "the finisher follows play")
            start = games[finisher[0]]
            self.assertGreaterEqual(start["level"]["playerBoat"]["load"] + start["progress"]["delivered"],
                                    start["progress"]["capacity"], "enough aboard to fill the home boat")
            for game in (games[i] for i in finisher):
                self.assertTrue(game["finisher"]["inFinisher"])
                self.assertTrue(game["finisher"]["cameraLive"], "the finisher camera has the view")
                self.assertTrue(game["finisher"]["beaconShown"])
            hinted = [i for i in finisher if any(e.get("text") == FINISHER_HINT for e in states[i]["ui"]["elements"])]
            self.assertTrue(hinted, "the finisher hint shows after its delay, while the bot steers")
            self.assertFalse(any(e.get("text") == FINISHER_HINT for e in states[finisher[0] - 1]["ui"]["elements"]))

            # Won from the finisher: the camera turns to the won view, the beacon goes, the hint too.
            ended = games[-1]
            self.assertEqual(ended["state"], "EndGame")
            self.assertEqual(states[-1]["ui"]["currentPanel"], "WinPanel")
            self.assertFalse(ended["finisher"]["beaconShown"])
            self.assertFalse(ended["finisher"]["cameraLive"])
            self.assertEqual(ended["progress"]["delivered"], ended["progress"]["capacity"])


if __name__ == "__main__":
    unittest.main()
