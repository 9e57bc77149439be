"""A boat sunk by a mine: the view stays above the water on the blast and the wreck, the blast plays in slow
motion, the lose popup opens about a second of game time after the loss, and the game speed is back to 1
by the popup, after a revive-free retry and after going home."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import flows  # noqa: E402
from flows import INTO_THE_MINE, MINE_LEVEL, OFFER_MADE, START, Run, write_save  # noqa: E402

STEP = 0.05


class LossViewTest(unittest.TestCase):
    def run_into_the_mine(self, folder, after):
        write_save(folder, {"levelProgression": MINE_LEVEL, **OFFER_MADE})
        lines = [(2.5, START), (2.6, INTO_THE_MINE)]
        watch = [round(3.0 + STEP * i, 2) for i in range(int(5.0 / STEP))]
        lines += [(at, f"dump w{i}") for i, at in enumerate(watch)]
        lines += after
        return Run(folder, lines, lines[-1][0] + 2.5), watch

    def test_the_view_stays_above_the_water_and_the_popup_waits_about_a_second(self):
        with tempfile.TemporaryDirectory() as folder:
            run, watch = self.run_into_the_mine(folder, [(9.0, "tap LosePopup/m_retryFakeRVBtn"),
                                                         (11.5, "dump retried")])
            dumps = [run[f"w{i}"] for i in range(len(watch))]
            lost = next(i for i, d in enumerate(dumps) if d["game"]["state"] == "EndGame")
            self.assertTrue(dumps[lost]["game"]["level"]["playerBoat"]["sinking"], "sunk by the mine")
            popup = next(i for i, d in enumerate(dumps) if d["ui"]["activePopup"] == "LosePopup")
            waited = dumps[popup]["time"] - dumps[lost]["time"]  # game seconds
            self.assertGreater(waited, 0.8)
            self.assertLess(waited, 1.3)
            self.assertTrue(any(d["gameSpeed"] < 0.9 for d in dumps[lost:popup]), "the blast in slow motion")
            self.assertEqual(dumps[popup]["gameSpeed"], 1.0)
            for d in dumps[lost:]:
                camera = d["game"]["level"]["camera"]["position"]
                self.assertGreater(camera[1], 2.0, f"the camera at {camera} at {d['time']}")
            # The hull itself goes down, well below the view.
            self.assertLess(dumps[-1]["game"]["level"]["playerBoat"]["position"][1], -1.0)
            self.assertEqual(run["retried"]["gameSpeed"], 1.0)
            self.assertEqual(run["retried"]["game"]["level"]["index"], MINE_LEVEL)

    def test_going_home_in_the_middle_of_the_blast_leaves_the_game_at_normal_speed(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {"levelProgression": MINE_LEVEL, **OFFER_MADE})
            # The back key (the home button in play) during the slow motion, before the popup: the mine is
            # met about 2.4 s after the stick is pushed.
            lines = [(2.5, START), (2.6, INTO_THE_MINE)]
            lines += [(round(4.0 + 0.1 * i, 2), f"dump w{i}") for i in range(12)]
            run = Run(folder, lines + [(5.25, "back"), (9.5, "dump home")], 10)
            slowed = [i for i in range(12) if run[f"w{i}"]["gameSpeed"] < 0.9]
            self.assertTrue(slowed, "slow motion seen")
            self.assertEqual(run["home"]["gameSpeed"], 1.0)
            self.assertEqual(run["final"]["gameSpeed"], 1.0)


if __name__ == "__main__":
    flows.use_game_from_argv()
    unittest.main()
