#!/usr/bin/env python3
"""End-to-end: race levels. On the first race level (index 5) a rival boat competes for the survivors.
With the autoplay bot steering, the player delivers more and wins; with the player idle, the rival fills
the home boat alone and the lose popup opens with the rival's title. The state dumps tell the race."""

import os
import tempfile
import unittest

import flows

RACE_LEVEL = 5
PLAIN_LEVEL = 4


def save_at(level):
    record = dict(flows.OFFER_MADE)
    record["levelProgression"] = level
    return record


class Race(unittest.TestCase):
    def test_the_bot_beats_the_rival(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, save_at(RACE_LEVEL))
            run = flows.Run(folder, [(2.5, flows.START), (2.6, "autoplay on"), (6, "dump racing"), (10.5, "dump later"), (40, "dump end")], 41)
            racing = run["racing"]["game"]["level"]["race"]
            self.assertTrue(racing["isRace"])
            self.assertTrue(racing["platesShown"])
            self.assertTrue(racing["rival"]["name"])
            self.assertEqual(racing["rival"]["name"], racing["rival"]["name"].upper())
            self.assertTrue(racing["rival"]["rank"].startswith("Rank "))
            self.assertEqual(racing["playerRank"], f"Rank {RACE_LEVEL + 1}")
            self.assertIn(racing["rival"]["intent"], ("collect", "deliver", "wait"))
            later = run["later"]["game"]["level"]["race"]
            self.assertEqual(later["shownScores"], [later["playerScore"], later["rivalScore"]])
            if later["playerScore"] + later["rivalScore"] > 0:
                self.assertAlmostEqual(later["gaugePlayerShare"],
                                       later["playerScore"] / (later["playerScore"] + later["rivalScore"]))
            end = run["end"]
            race = end["game"]["level"]["race"]
            self.assertGreater(race["playerScore"], race["rivalScore"])
            self.assertFalse(race["rivalWon"])
            self.assertEqual(end["ui"]["currentPanel"], "WinPanel")
            self.assertNotEqual(end["ui"].get("activePopup"), "LosePopup")
            self.assertEqual(flows.read_save(folder)["levelProgression"], RACE_LEVEL + 1)

    def test_an_idle_player_loses_to_the_rival(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, save_at(RACE_LEVEL))
            run = flows.Run(folder, [(2.5, flows.START), (75, "dump end")], 76)
            end = run["end"]
            race = end["game"]["level"]["race"]
            self.assertTrue(race["rivalWon"])
            self.assertEqual(race["playerScore"], 0)
            self.assertGreater(race["rivalScore"], 0)
            self.assertEqual(end["game"]["state"], "EndGame")
            self.assertEqual(end["ui"]["activePopup"], "LosePopup")
            self.assertIn("THE RIVAL WON!", [element.get("text") for element in end["ui"]["elements"]])
            self.assertNotIn("m_reviveRVBtn", flows.shown(end))
            # A loss changes no level counter.
            self.assertEqual(flows.read_save(folder)["levelProgression"], RACE_LEVEL)

    def test_a_plain_level_has_no_race(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, save_at(PLAIN_LEVEL))
            run = flows.Run(folder, [(2.5, flows.START), (4, "dump playing")], 5)
            level = run["playing"]["game"]["level"]
            self.assertEqual(level["race"], {"isRace": False})
            self.assertNotIn("RivalBoat", str(level))


if __name__ == "__main__":
    flows.use_game_from_argv()
    unittest.main()
