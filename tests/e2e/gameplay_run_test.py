#!/usr/bin/env python3
"""End-to-end play through the screens, headless, as a player would: the menu's start button opens the
in-level panel; the autoplay bot wins the first level and the menu comes back with the next level
loaded; steering into a mine loses and the lose popup offers its choices (retry, no thanks after its
delay, the back key); a finger on the in-level panel steers the boat; the back key in play is the home
button and on the menu does nothing."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402
from flows import (INTO_THE_MINE, MINE_LEVEL, OFFER_MADE, START, Run, shown, text_of,  # noqa: E402
                   through_the_cards, write_save)

flows.use_game_from_argv()


class Flows(unittest.TestCase):
    def assertMenuWith(self, state, level_index):
        self.assertEqual(state["game"]["state"], "InMenu", state["game"])
        self.assertEqual(state["ui"]["currentPanel"], "MainPanel", state["ui"])
        self.assertEqual(state["ui"]["history"], [])
        self.assertIsNone(state["ui"]["activePopup"])
        self.assertEqual(state["game"]["level"]["index"], level_index)
        self.assertIn("m_startBtn", shown(state))

    def test_a_fresh_start_shows_the_menu_and_start_opens_the_first_level(self):
        with tempfile.TemporaryDirectory() as folder:
            run = Run(folder, [(2.5, "dump menu"), (2.6, START), (3.5, "dump play")], 4)
            menu = run["menu"]
            self.assertMenuWith(menu, 0)
            self.assertEqual(menu["ui"]["topCanvases"], {"MoneyTopCanvas": True})
            self.assertTrue({"m_shopBtn", "m_settingsBtn", "m_vipBtn", "m_noAdsBtn"} <= shown(menu),
                            "every menu button is switched on")
            self.assertIn("tap MainPanel/m_startBtn: taken by MainPanel/SafeArea/m_containerFadeCanvasGroup/m_startBtn's "
                          "handler MainPanel/SafeArea/m_containerFadeCanvasGroup/m_startBtn", run.log)
            play = run["play"]
            self.assertEqual(play["game"]["state"], "InGame")
            self.assertEqual(play["ui"]["currentPanel"], "GamePanel")
            self.assertEqual(play["ui"]["history"], ["MainPanel"])
            self.assertEqual(text_of(play, "m_levelText"), "LEVEL 1")
            self.assertEqual(play["ui"]["topCanvases"], {"MoneyTopCanvas": False})

    def test_a_won_level_returns_to_the_menu_with_the_next_level_and_the_counters_advanced(self):
        with tempfile.TemporaryDirectory() as folder:
            run = Run(folder, [(2.5, START), (2.6, "autoplay on"), (100, "tap WinPanel/m_FakeRVMultiplyCollectBtn")] +
                      through_the_cards(100) + [(118, "dump won"), (118.5, START), (119.5, "dump next")], 120)
            won = run["won"]
            self.assertMenuWith(won, 1)
            record = won["saved"]["record"]
            self.assertEqual(record["levelProgression"], 1)
            self.assertEqual(record["totalLevelDoneCount"], 1)
            self.assertEqual(text_of(run["next"], "m_levelText"), "LEVEL 2")

    def test_a_lost_level_offers_the_free_retry_then_no_thanks_and_the_retry_reloads_the_level(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {"levelProgression": MINE_LEVEL, **OFFER_MADE})
            # The popup comes a second of game time after the loss (about 5 s in, 0.6 s of it slowed).
            run = Run(folder, [(2.5, START), (2.6, INTO_THE_MINE), (7, "dump lost"), (11, "dump later"),
                               (11.5, "tap LosePopup/m_retryFakeRVBtn"), (14, "dump retried")], 14.5)
            lost = run["lost"]
            self.assertEqual(lost["game"]["state"], "EndGame")
            self.assertTrue(lost["game"]["level"]["playerBoat"]["sinking"])
            self.assertEqual(lost["ui"]["activePopup"], "LosePopup")
            buttons = {name for name in shown(lost) if name != "m_homeBtn"}
            self.assertEqual(buttons, {"m_retryFakeRVBtn"}, "first loss: the free retry, no thanks not yet")
            self.assertIn("m_noThanksBtn", shown(run["later"]), "no thanks after its delay")
            self.assertMenuWith(run["retried"], MINE_LEVEL)
            record = run["final"]["saved"]["record"]  # as saved when the player quits
            self.assertTrue(record["fakeRVRetryUsed"])
            self.assertEqual(record["totalLevelDoneCount"], 0)

    def test_no_thanks_and_the_back_key_on_the_lose_popup_both_go_back_to_the_menu_with_the_same_level(self):
        for command in ("tap LosePopup/m_noThanksBtn", "back"):
            with self.subTest(command=command), tempfile.TemporaryDirectory() as folder:
                write_save(folder, {"levelProgression": MINE_LEVEL, **OFFER_MADE})
                run = Run(folder, [(2.5, START), (2.6, INTO_THE_MINE), (11.5, command), (14, "dump after")], 14.5)
                after = run["after"]
                self.assertMenuWith(after, MINE_LEVEL)
                self.assertFalse(run["final"]["saved"]["record"]["fakeRVRetryUsed"], "no retry was taken")

    def test_a_finger_on_the_in_level_panel_steers_the_boat(self):
        with tempfile.TemporaryDirectory() as folder:
            # Screen pixels from the bottom left of the 540x960 screen: a drag straight up.
            run = Run(folder, [(2.5, START), (3.0, "touch down 270 300"), (3.1, "touch move 270 340"),
                               (3.2, "touch move 270 420"), (6, "dump held"), (6.1, "touch up 270 420"),
                               (8, "dump coasted")], 8.5)
            held, coasted = run["held"], run["coasted"]
            self.assertEqual(held["game"]["state"], "InGame", held["game"])
            start_z = -12.0  # where the first level puts the boat
            self.assertGreater(held["game"]["level"]["playerBoat"]["position"][2], start_z + 3.0)
            # Let go: the boat coasts to a stop rather than being pushed on.
            self.assertLess(coasted["game"]["level"]["playerBoat"]["position"][2] -
                            held["game"]["level"]["playerBoat"]["position"][2], 6.0)

    def test_the_back_key_does_nothing_on_the_menu_and_is_the_home_button_in_play(self):
        with tempfile.TemporaryDirectory() as folder:
            run = Run(folder, [(2.5, "back"), (3.0, "dump menu"), (3.1, START), (4.0, "back"),
                               (6.0, "dump home")], 6.5)
            self.assertMenuWith(run["menu"], 0)
            home = run["home"]
            self.assertMenuWith(home, 0)
            self.assertEqual(home["saved"]["record"]["totalLevelDoneCount"], 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
