"""One steering hint at a time: on a new player's first level the level's own tutorial ("SWIPE TO STEER")
shows and the panel's hint ("HOLD AND DRAG TO STEER") waits, where both used to show on top of each other;
on a later level, with no tutorial, the panel's hint shows as before."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import flows  # noqa: E402
from flows import OFFER_MADE, START, Run, write_save  # noqa: E402

WATCH = [round(3.0 + 0.5 * i, 1) for i in range(9)]


def paths(state):
    return [element["path"] for element in state["ui"]["elements"]]


def panel_hint_shows(state):
    return any(path.startswith("GamePanel/") and "/m_tutorialFade/" in path for path in paths(state))


def tutorial_shows(state):
    return any(path.startswith("TutoCanvas/") for path in paths(state))


class SteeringHintTest(unittest.TestCase):
    def watch(self, folder, record):
        write_save(folder, {**record, **OFFER_MADE})
        run = Run(folder, [(2.5, START)] + [(at, f"dump w{i}") for i, at in enumerate(WATCH)], WATCH[-1] + 0.5)
        return [run[f"w{i}"] for i in range(len(WATCH))]

    def test_the_first_level_shows_its_tutorial_alone(self):
        with tempfile.TemporaryDirectory() as folder:
            dumps = self.watch(folder, {})
            self.assertTrue(any(tutorial_shows(state) for state in dumps), "the first level's tutorial shows")
            for at, state in zip(WATCH, dumps):
                self.assertFalse(tutorial_shows(state) and panel_hint_shows(state),
                                 f"both steering hints show at {at} s")

    def test_a_later_level_shows_the_panels_hint(self):
        with tempfile.TemporaryDirectory() as folder:
            dumps = self.watch(folder, {"levelProgression": 1, "totalLevelDoneCount": 1,
                                        "haveCompleteTutorial": True})
            self.assertFalse(any(tutorial_shows(state) for state in dumps))
            self.assertTrue(any(panel_hint_shows(state) for state in dumps), "the panel's hint shows")


if __name__ == "__main__":
    flows.use_game_from_argv()
    unittest.main()
