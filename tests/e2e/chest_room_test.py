#!/usr/bin/env python3
"""End-to-end chest room, headless: three keys held after a won level open the chest room from the win
panel; taps open chests, their coins reach the save and the saved keys drop to 0; with the keys spent
(three more taken once) the room leaves to the menu with the next level loaded."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import flows  # noqa: E402  (the shared save writer and script runner)

flows.use_game_from_argv()
START = "tap MainPanel/m_startBtn"
COLLECT = "tap WinPanel/m_FakeRVMultiplyCollectBtn"


def chests(state):
    return sorted(e["path"].split("/")[-1] for e in state["ui"]["elements"]
                  if e["path"].split("/")[-1].startswith("Chest") and e.get("interactable"))


class ChestRoomFlow(unittest.TestCase):
    def test_three_keys_after_a_win_open_the_room_and_its_rewards_are_saved(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, {"keyCount": 3, **flows.OFFER_MADE})
            lines = [(2.5, START), (2.6, "autoplay on"), (20, COLLECT), (28, "dump room")]
            at = 28.5
            for name in ["Chest0", "Chest4", "Chest8"]:
                lines.append((at, f"tap ChestRoomPanel/{name}"))
                at += 2.0
            lines += [(at, "dump spent"), (at + 0.5, "tap ChestRoomPanel/m_rewardedKeysButton")]
            at += 1.5
            for name in ["Chest1", "Chest3", "Chest5"]:
                lines.append((at, f"tap ChestRoomPanel/{name}"))
                at += 2.0
            lines.append((at + 6, "dump menu"))
            run = flows.Run(folder, lines, at + 7)
            room = run["room"]
            self.assertEqual(room["ui"]["currentPanel"], "ChestRoomPanel", room["ui"])
            self.assertEqual(len(chests(room)), 9)
            spent = run["spent"]
            self.assertEqual(spent["saved"]["record"]["keyCount"], 0)
            self.assertEqual(len(chests(spent)), 0, "no key left")
            coins_after_three = spent["saved"]["record"]["softCurrency"]
            self.assertGreater(coins_after_three, room["saved"]["record"]["softCurrency"])
            menu = run["menu"]
            self.assertEqual(menu["ui"]["currentPanel"], "MainPanel", menu["ui"])
            self.assertEqual(menu["game"]["level"]["index"], 1)
            record = menu["saved"]["record"]
            self.assertEqual(record["keyCount"], 0)
            self.assertGreater(record["softCurrency"], coins_after_three)


if __name__ == "__main__":
    unittest.main()
