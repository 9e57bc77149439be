#!/usr/bin/env python3
"""End-to-end, headless: what the player was given survives a quit or a kill at the worst moment, and the
next launch gives back exactly what was not yet paid, once.

- A won level's coins wait in the save until the win panel's collect; leaving (quit or SIGKILL) before
  the collect pays them plainly at the next launch, and only then.
- A chest room left after some chests opens again at the next launch with the same deal, the opened
  chests open and the unspent keys; a chest tapped just before the kill is closed again with its key.
- Products the store holds but the save does not show (a purchase answered just before a kill) are
  applied at launch, their coin bonus paid once.
- Saved values out of range are brought back at load, with a log line each, and the level shown after a
  win at the largest count never turns negative."""

import json
import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402
from flows import Run, read_save, text_of  # noqa: E402

flows.use_game_from_argv()

COLLECT = "tap WinPanel/m_FakeRVMultiplyCollectBtn"
NO_ADS = "com.orvanix.gametemplate.noads"
VIP = "com.orvanix.gametemplate.vip"
# Level 0 under the bot: the win panel is up by 15 s and its buttons by 17 s.
WIN_PANEL_UP = 16.0
WALL_CLOCK_LIMIT_SECONDS = 300


def run_and_kill(folder, lines, kill_at, *args):
    """Plays the script lines headless; the script's `kill` line makes the game die by SIGKILL at game
    time `kill_at` exactly, so that no quit-time save can happen. Returns the log."""
    script = os.path.join(folder, "script.txt")
    with open(script, "w", encoding="utf-8") as handle:
        for at, command in sorted(lines + [(kill_at, "kill")], key=lambda line: line[0]):
            if command.startswith("dump "):
                command = "dump " + os.path.join(folder, command[5:] + ".json")
            handle.write(f"at {at} {command}\n")
    result = subprocess.run([flows.GAME, "--headless", "--data-dir", folder, "--script", script,
                             "--seconds", str(kill_at + 60), *args], capture_output=True, text=True,
                            timeout=WALL_CLOCK_LIMIT_SECONDS)
    if result.returncode != -signal.SIGKILL:
        raise AssertionError(f"the game was not killed (exit {result.returncode}): {result.stderr}")
    return result.stderr


def leave(folder, how, lines, at, *args):
    """Plays `lines`, then leaves at game time `at`: "quit" as a player does, "kill" with SIGKILL."""
    if how == "quit":
        return Run(folder, lines, at, *args).log
    return run_and_kill(folder, lines, at, *args)


def interactable_chests(state):
    return sorted(e["path"].split("/")[-1] for e in state["ui"]["elements"]
                  if e["path"].split("/")[-1].startswith("Chest") and e.get("interactable"))


class PendingLevelCoins(unittest.TestCase):
    def test_coins_left_on_the_win_panel_are_paid_once_at_the_next_launch(self):
        for how in ["quit", "kill"]:
            with self.subTest(how=how), tempfile.TemporaryDirectory() as folder:
                flows.write_save(folder, flows.OFFER_MADE)
                leave(folder, how, [(2.5, flows.START), (2.6, "autoplay on")], WIN_PANEL_UP)
                left = read_save(folder)
                self.assertEqual(left["totalLevelDoneCount"], 1, "the level is counted")
                pending = left.get("pendingLevelCoins", 0)
                self.assertGreater(pending, 0, "the level's coins wait in the save")
                self.assertEqual(left["softCurrency"], 0)

                run = Run(folder, [(1.0, "dump launched")], 1.5)
                paid = read_save(folder)
                self.assertEqual(paid["softCurrency"], pending, "paid plainly")
                self.assertEqual(paid["lifeTimeCollect"], pending)
                self.assertNotIn("pendingLevelCoins", paid)
                self.assertIn(f"paid the {pending} coins", run.log)

                Run(folder, [(1.0, "dump again")], 1.5)
                self.assertEqual(read_save(folder)["softCurrency"], pending, "and only once")

    def test_a_collect_clears_the_pending_coins_in_the_same_write(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, flows.OFFER_MADE)
            # Killed 0.6 s after the collect's credit (0.2 s after the tap): no coalesced save had run yet.
            run_and_kill(folder, [(2.5, flows.START), (2.6, "autoplay on"), (17.0, COLLECT)], 17.8)
            record = read_save(folder)
            self.assertNotIn("pendingLevelCoins", record)
            collected = record["softCurrency"]
            self.assertGreater(collected, 0)
            Run(folder, [(1.0, "dump launched")], 1.5)
            self.assertEqual(read_save(folder)["softCurrency"], collected, "nothing paid twice")


class ChestRoomResume(unittest.TestCase):
    ROOM_UP = 28.0

    def play_into_the_room(self, folder, taps, how, leave_at):
        flows.write_save(folder, {"keyCount": 3, **flows.OFFER_MADE})
        lines = [(2.5, flows.START), (2.6, "autoplay on"), (20, COLLECT), (self.ROOM_UP, "dump room")]
        lines += [(self.ROOM_UP + 0.5 + 2.0 * i, f"tap ChestRoomPanel/{name}") for i, name in enumerate(taps)]
        return leave(folder, how, lines, leave_at)

    def test_a_room_left_after_two_chests_opens_again_with_its_last_key(self):
        for how in ["quit", "kill"]:
            with self.subTest(how=how), tempfile.TemporaryDirectory() as folder:
                self.play_into_the_room(folder, ["Chest0", "Chest4"], how, self.ROOM_UP + 4.0)
                left = read_save(folder)
                self.assertEqual(left["keyCount"], 0)
                room = left["chestRoom"]
                self.assertEqual(room["remainingKeys"], 1)
                self.assertEqual([i for i, chest in enumerate(room["chests"]) if chest["opened"]], [0, 4])
                coins = left["softCurrency"]

                run = Run(folder, [(7.0, "dump back"), (7.5, "tap ChestRoomPanel/Chest8"), (10.0, "dump spent")], 10.5)
                back = run["back"]
                self.assertEqual(back["ui"]["currentPanel"], "ChestRoomPanel", back["ui"])
                self.assertEqual(interactable_chests(back), ["Chest1", "Chest2", "Chest3", "Chest5", "Chest6",
                                                             "Chest7", "Chest8"])
                self.assertEqual(back["saved"]["record"]["softCurrency"], coins, "nothing paid again")
                spent = read_save(folder)
                self.assertEqual(spent["softCurrency"], coins + room["chests"][8]["coins"])
                self.assertEqual(spent["chestRoom"]["remainingKeys"], 0)

    def test_a_chest_tapped_just_before_a_kill_is_closed_again_with_its_key(self):
        with tempfile.TemporaryDirectory() as folder:
            # Killed 0.2 s after the tap: before the chest's coins were credited.
            self.play_into_the_room(folder, ["Chest0"], "kill", self.ROOM_UP + 0.7)
            left = read_save(folder)
            self.assertEqual(left["chestRoom"]["remainingKeys"], 3)
            self.assertFalse(any(chest["opened"] for chest in left["chestRoom"]["chests"]))
            self.assertEqual(left["softCurrency"], read_save(folder)["softCurrency"])
            back = Run(folder, [(7.0, "dump back")], 7.5)["back"]
            self.assertEqual(len(interactable_chests(back)), 9)

    def test_leaving_the_room_forgets_it(self):
        with tempfile.TemporaryDirectory() as folder:
            taps = ["Chest0", "Chest4", "Chest8"]
            lines_end = self.ROOM_UP + 0.5 + 2.0 * len(taps)
            flows.write_save(folder, {"keyCount": 3, **flows.OFFER_MADE})
            lines = [(2.5, flows.START), (2.6, "autoplay on"), (20, COLLECT)]
            lines += [(self.ROOM_UP + 0.5 + 2.0 * i, f"tap ChestRoomPanel/{name}") for i, name in enumerate(taps)]
            lines += [(lines_end + 1.0, "tap ChestRoomPanel/m_noThanksBtn"), (lines_end + 4.0, "dump menu")]
            run = Run(folder, lines, lines_end + 4.5)
            self.assertEqual(run["menu"]["ui"]["currentPanel"], "MainPanel")
            self.assertNotIn("chestRoom", read_save(folder))
            again = Run(folder, [(3.0, "dump launched")], 3.5)["launched"]
            self.assertEqual(again["ui"]["currentPanel"], "MainPanel")


class StoreReconcile(unittest.TestCase):
    def write_store(self, folder, products):
        with open(os.path.join(folder, "sandbox-store.json"), "w", encoding="utf-8") as handle:
            json.dump({"purchases": products}, handle)

    def test_owned_products_missing_from_the_save_are_applied_once_at_launch(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, flows.OFFER_MADE)
            self.write_store(folder, [NO_ADS, VIP])
            run = Run(folder, [(2.0, "dump launched")], 2.5, "--store", "sandbox")
            record = read_save(folder)
            self.assertTrue(record["noAds"])
            self.assertTrue(record["subscribed"])
            self.assertEqual(record["softCurrency"], 5000, "the VIP bonus")
            self.assertIn("was not applied", run.log)
            again = Run(folder, [(2.0, "dump again")], 2.5, "--store", "sandbox")
            self.assertEqual(read_save(folder)["softCurrency"], 5000, "paid once")
            self.assertNotIn("was not applied", again.log)

    def test_a_purchase_killed_right_after_the_answer_is_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, flows.OFFER_MADE)
            # The sandbox answers about a second after the tap; the kill follows the answer at once.
            run_and_kill(folder, [(3.0, "tap MainPanel/m_vipBtn"), (4.1, "tap VIPTiersPopup/m_vipBtn")], 5.2,
                         "--store", "sandbox")
            self.assertTrue(read_save(folder)["subscribed"], "written at once")
            Run(folder, [(2.0, "dump launched")], 2.5, "--store", "sandbox")
            record = read_save(folder)
            self.assertTrue(record["subscribed"])
            self.assertEqual(record["softCurrency"], 5000)


class OutOfRangeSave(unittest.TestCase):
    def test_values_out_of_range_are_mended_at_load_and_the_level_number_stays_positive(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, {**flows.OFFER_MADE, "keyCount": -5, "totalLevelDoneCount": 2147483647,
                                      "unlockableContentDataList": [
                                          {"currentUnlockableContentID": 999, "unlockedContentList": [0, 999, -1, 0]}]})
            run = Run(folder, [(2.5, flows.START), (2.6, "autoplay on"), (3.0, "dump playing"),
                               (WIN_PANEL_UP, "dump won")], WIN_PANEL_UP + 0.5)
            for word in ["keyCount -5", "totalLevelDoneCount 2147483647", "owned item 999", "owned item -1",
                         "listed twice", "equipped item 999"]:
                self.assertIn(word, run.log)
            self.assertEqual(text_of(run["playing"], "m_levelText"), "LEVEL 2147483647")
            self.assertEqual(text_of(run["won"], "m_levelText"), "LEVEL 2147483647")
            record = read_save(folder)
            self.assertEqual(record["keyCount"], 0)
            self.assertEqual(record["totalLevelDoneCount"], 2147483647)
            self.assertEqual(record["unlockableContentDataList"][0],
                             {"currentUnlockableContentID": 0, "unlockedContentList": [0]})


if __name__ == "__main__":
    unittest.main()
