#!/usr/bin/env python3
"""End-to-end checks of the pause after a focus loss: the veil comes up over the frozen game, coming
back to the foreground leaves it up with the game's time standing still, and the first tap or key only
lifts it: the start button under it is not pressed, the back key does not leave the level."""

import os
import tempfile
import unittest

import flows


def veil_shown(state):
    return any(element["path"] == "PauseVeilHolder/PauseVeil" for element in state["ui"]["elements"])


def texts(state):
    return {element.get("text") for element in state["ui"]["elements"]}


class PauseVeil(unittest.TestCase):
    def test_the_veil_holds_the_menu_until_a_tap_that_presses_nothing_under_it(self):
        with tempfile.TemporaryDirectory() as folder:
            run = flows.Run(folder, [
                (1.5, "dump menu"),
                (2.0, "pause"),
                (2.2, "dump away"),
                (2.5, "resume"),
                (2.6, "dump back"),
                (3.6, "dump waited"),
                (3.7, "tap MainPanel/m_startBtn"),
                (3.8, "dump tapped"),
                (5.8, "dump later"),
            ], 6)
            self.assertFalse(veil_shown(run["menu"]))
            for name in ("away", "back", "waited"):
                self.assertTrue(veil_shown(run[name]), name)
                self.assertTrue({"PAUSED", "TAP TO RESUME"} <= texts(run[name]), name)
            self.assertTrue(run["away"]["paused"])
            self.assertFalse(run["back"]["paused"], "the application is back in the foreground")
            self.assertEqual(run["back"]["time"], run["waited"]["time"], "game time stands still under the veil")
            self.assertGreater(run["waited"]["realtime"] - run["back"]["realtime"], 0.9)
            self.assertIn("taken by PauseVeilHolder/PauseVeil", run.log)
            self.assertFalse(veil_shown(run["tapped"]))
            self.assertEqual(run["tapped"]["game"]["state"], "InMenu", "the start button under the veil was not pressed")
            self.assertEqual(run["tapped"]["ui"]["currentPanel"], "MainPanel")
            self.assertGreater(run["later"]["time"] - run["tapped"]["time"], 1.5, "the game runs again")

    def test_in_a_level_the_boat_stands_still_and_the_back_key_only_resumes(self):
        with tempfile.TemporaryDirectory() as folder:
            run = flows.Run(folder, [
                (1.0, "start"),
                (1.5, "stick 0 1"),
                (3.0, "pause"),
                (3.1, "resume"),
                (3.2, "dump held"),
                (4.2, "dump stillHeld"),
                (4.3, "back"),
                (4.4, "dump resumed"),
                (5.4, "dump moving"),
            ], 6)
            held, still = run["held"], run["stillHeld"]
            self.assertEqual(held["game"]["state"], "InGame")
            self.assertTrue(veil_shown(held) and veil_shown(still))
            self.assertEqual(held["game"]["level"]["playerBoat"]["position"],
                             still["game"]["level"]["playerBoat"]["position"], "the boat is frozen")
            self.assertEqual(held["time"], still["time"])
            resumed = run["resumed"]
            self.assertFalse(veil_shown(resumed))
            self.assertEqual(resumed["game"]["state"], "InGame", "the back key did not leave the level")
            self.assertIsNone(resumed["ui"].get("activePopup"), "nor open the leave question")
            self.assertNotEqual(run["moving"]["game"]["level"]["playerBoat"]["position"],
                                resumed["game"]["level"]["playerBoat"]["position"], "and play goes on")


if __name__ == "__main__":
    flows.use_game_from_argv()
    unittest.main(verbosity=2)
