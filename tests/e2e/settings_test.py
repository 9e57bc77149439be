#!/usr/bin/env python3
"""End-to-end play through the settings, headless: the menu's gear opens them; switching vibrations off
silences every haptic impulse (a lost level records none, where with them on it records its crash and
failure) and stays off after a restart; the name box takes a tap, typed text, Backspace and Enter, and the
name is saved and shown on the menu, also after a restart; a name with text tags in it is shown as the
characters typed or saved, never as styling."""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402
from flows import Run, text_of  # noqa: E402

flows.use_game_from_argv()

START = "tap MainPanel/m_startBtn"
SETTINGS = "tap MainPanel/m_settingsBtn"
VIBRATION = "tap SettingsPopup/m_vibrationBtn"
NAME_BOX = "tap SettingsPopup/m_inputNameField"
CLOSE = "tap SettingsPopup/m_closeButton"
# A level with a mine nearly straight ahead of the start: steering this way sinks the boat in about two
# seconds.
MINE_LEVEL = 4
INTO_THE_MINE = "stick -0.16 1"
VIBRATION_KEY = "kb457hfj343jbj3535l2"


def write_save(folder, record):
    """A save with `record` in which today's daily offer is made, so that none comes up over the menu."""
    flows.write_save(folder, {**flows.OFFER_MADE, **record})


def shown_literally(label_text):
    """What a tag-reading label shows for `label_text` when it holds no tags: its entities read back."""
    return re.sub(r"&lt;|&amp;", lambda m: "<" if m.group(0) == "&lt;" else "&", label_text)


def impulses(state):
    return [impulse["type"] for impulse in state["haptics"]]


class Settings(unittest.TestCase):
    def lose_a_level(self, folder, before=()):
        """Plays the mine level after `before`, steering into the mine; the dumps 'settings' and 'lost'."""
        write_save(folder, {"levelProgression": MINE_LEVEL})
        lines = list(before) + [(4.5, START), (4.6, INTO_THE_MINE), (7.5, "dump lost")]
        return Run(folder, lines, 8)

    def test_vibrations_off_silence_a_lost_level_and_stay_off_after_a_restart(self):
        with tempfile.TemporaryDirectory() as on_folder:
            lost = self.lose_a_level(on_folder)["lost"]
            self.assertEqual(lost["game"]["state"], "EndGame")
            self.assertIn("Failure", impulses(lost), "with vibrations on the loss is felt")
        with tempfile.TemporaryDirectory() as folder:
            run = self.lose_a_level(folder, [(2.5, SETTINGS), (3.3, VIBRATION), (3.4, "dump off"), (3.6, CLOSE)])
            off, lost = run["off"], run["lost"]
            self.assertEqual(off["ui"]["activePopup"], "SettingsPopup")
            self.assertEqual(text_of(off, "m_vibrationText"), "VIBRATIONS: OFF")
            self.assertEqual(lost["game"]["state"], "EndGame")
            self.assertTrue(lost["game"]["level"]["playerBoat"]["sinking"])
            self.assertEqual(lost["haptics"], off["haptics"], "nothing played once switched off")
            self.assertEqual(run["final"]["preferences"][VIBRATION_KEY]["value"], 0)

            restarted = Run(folder, [(2.5, SETTINGS), (3.3, "dump settings"), (3.4, CLOSE), (4.5, START),
                                     (4.6, INTO_THE_MINE), (7.5, "dump lost")], 8)
            self.assertEqual(text_of(restarted["settings"], "m_vibrationText"), "VIBRATIONS: OFF")
            lost = restarted["lost"]
            self.assertEqual(lost["game"]["state"], "EndGame")
            self.assertEqual(lost["haptics"], [], "still off: not even the buttons' clicks are felt")

    def test_the_gear_clicks_and_the_popup_pops_up_and_down(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {})
            run = Run(folder, [(2.0, "dump menu"), (2.5, SETTINGS), (3.3, "dump open"), (3.6, CLOSE),
                               (4.4, "dump closed")], 5)

            def started(state):
                return [sound["name"] for sound in state["sounds"] if sound["group"] == "Sfx"]

            before = len(started(run["menu"]))
            self.assertEqual(started(run["open"])[before:], ["Click", "Open"])
            self.assertEqual(started(run["closed"])[before:], ["Click", "Open", "Click", "Close"])

    def test_a_name_typed_in_the_box_is_upper_cased_saved_and_shown_on_the_menu_after_a_restart(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {})
            run = Run(folder, [(2.5, SETTINGS), (3.3, NAME_BOX), (3.4, "type captain nemoo"), (3.5, "key backspace"),
                               (3.6, "dump typing"), (3.7, "key enter"), (3.8, "dump entered"), (4.0, CLOSE),
                               (5.0, "dump menu")], 5.5)
            self.assertIn(f"{NAME_BOX}: taken by SettingsPopup/Body/m_inputNameBtn's handler", run.log)
            typing = run["typing"]
            self.assertEqual(text_of(typing, "Text"), "CAPTAIN NEMO")
            self.assertEqual(typing["saved"]["record"]["playerName"], "PLAYER", "not kept before Enter")
            self.assertEqual(text_of(run["entered"], "m_playerNameText"), "CAPTAIN NEMO", "the menu at once")
            menu = run["menu"]
            self.assertIsNone(menu["ui"]["activePopup"])
            self.assertEqual(text_of(menu, "m_playerNameText"), "CAPTAIN NEMO")
            self.assertEqual(run["final"]["saved"]["record"]["playerName"], "CAPTAIN NEMO")

            again = Run(folder, [(2.5, "dump menu"), (2.6, SETTINGS), (3.3, NAME_BOX), (3.4, "dump cleared"),
                                 (3.5, "key enter"), (3.8, "dump empty")], 4)
            self.assertEqual(text_of(again["menu"], "m_playerNameText"), "CAPTAIN NEMO")
            self.assertIn(text_of(again["cleared"], "Text"), (None, ""), "the box empties for typing")
            self.assertEqual(text_of(again["cleared"], "Placeholder"), "TYPE A NAME")
            self.assertEqual(text_of(again["empty"], "m_playerNameText"), "CAPTAIN NEMO", "an empty entry keeps it")
            self.assertEqual(text_of(again["empty"], "Text"), "CAPTAIN NEMO")
            self.assertEqual(again["final"]["saved"]["record"]["playerName"], "CAPTAIN NEMO")

    def test_names_with_text_tags_show_as_their_characters(self):
        saved = "<color=red><size=200>bob</size></color>"
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {"playerName": saved})
            run = Run(folder, [(2.5, "dump menu"), (2.6, SETTINGS), (3.3, NAME_BOX), (3.4, "type <b>x</b> & 日本🚤"),
                               (3.5, "key enter"), (3.6, CLOSE), (4.5, "dump typed"),
                               (4.6, "screenshot " + os.path.join(folder, "menu.png"))], 5)
            label = text_of(run["menu"], "m_playerNameText")
            self.assertNotEqual(label, saved, "the label holds the name escaped")
            self.assertEqual(shown_literally(label), saved)
            typed = run["typed"]
            name = run["final"]["saved"]["record"]["playerName"]
            self.assertEqual(name, "<B>X</B> & 日本🚤")
            self.assertEqual(shown_literally(text_of(typed, "m_playerNameText")), name)
            # Glyphs no font has draw as boxes: the picture is made and nothing is reported.
            self.assertGreater(os.path.getsize(os.path.join(folder, "menu.png")), 0)
            self.assertEqual([line for line in run["final"]["log"] if line["level"] == "error"], [])


if __name__ == "__main__":
    unittest.main()
