#!/usr/bin/env python3
"""End-to-end play through the screens, headless, as a player would: the menu's start button opens the
in-level panel; the autoplay bot wins the first level and the menu comes back with the next level
loaded; steering into a mine loses and the lose popup offers its choices (retry, no thanks after its
delay, the back key); a finger on the in-level panel steers the boat; the back key in play is the home
button and on the menu does nothing."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/game/orvane"
HEADER = bytes.fromhex("0001000000FFFFFFFF01000000000000000601000000")
START = "tap MainPanel/m_startBtn"
# The first level with mines: one lies nearly straight ahead of the start, at (-0.8, -1), with the boat at
# (0, -12); steering this way the boat meets it about two seconds after the start.
MINE_LEVEL = 4
INTO_THE_MINE = "stick -0.16 1"


# A daily offer made "in the future": the menu opens without the offer popup.
OFFER_MADE = {"lastDailyGiftDate": 4294967295}


def through_the_cards(collected_at):
    """Script lines that take one bonus card after a win panel collect at `collected_at` and continue to
    the menu, which is up 12 s after the collect."""
    return [(collected_at + 4.5, "tap BonusCardsPanel/Card1/m_mainCardPushBtn"),
            (collected_at + 7.5, "tap BonusCardsPanel/m_getBtn"),
            (collected_at + 10, "tap BonusCardsPanel/m_continueBtn")]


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


class Run:
    """One headless run of a script whose `dump NAME` lines are read back by name."""

    def __init__(self, folder, lines, seconds, *args):
        self.folder = folder
        if not os.path.exists(os.path.join(folder, "product.sav")):
            write_save(folder, OFFER_MADE)
        script = os.path.join(folder, "script.txt")
        with open(script, "w") as handle:
            for line in lines:
                at, command = line
                if command.startswith("dump "):
                    command = "dump " + os.path.join(folder, command[5:] + ".json")
                handle.write(f"at {at} {command}\n")
        final = os.path.join(folder, "final.json")
        result = subprocess.run([GAME, "--headless", "--data-dir", folder, "--dump-state", final, "--script", script,
                                 "--seconds", str(seconds), *args], capture_output=True, text=True, timeout=600)
        if result.returncode != 0:
            raise AssertionError(f"exit {result.returncode}: {result.stderr}")
        self.log = result.stderr

    def __getitem__(self, name):
        with open(os.path.join(self.folder, name + ".json")) as handle:
            return json.load(handle)


def shown(state):
    """Names of the elements that take pointers and can be pressed, by their last path part."""
    return {element["path"].split("/")[-1] for element in state["ui"]["elements"] if element.get("interactable")}


def text_of(state, name):
    for element in state["ui"]["elements"]:
        if element["path"].split("/")[-1] == name and "text" in element:
            return element["text"]
    return None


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
            self.assertIn("tap MainPanel/m_startBtn: taken by MainPanel/m_containerFadeCanvasGroup/m_startBtn's "
                          "handler MainPanel/m_containerFadeCanvasGroup/m_startBtn", run.log)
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
            run = Run(folder, [(2.5, START), (2.6, INTO_THE_MINE), (5.5, "dump lost"), (9.5, "dump later"),
                               (10, "tap LosePopup/m_retryFakeRVBtn"), (12.5, "dump retried")], 13)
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
                run = Run(folder, [(2.5, START), (2.6, INTO_THE_MINE), (10, command), (12.5, "dump after")], 13)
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
