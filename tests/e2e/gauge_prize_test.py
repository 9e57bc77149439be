#!/usr/bin/env python3
"""End-to-end flows of a full unlock gauge, headless: from a save with the gauge at 75 %, a won level fills
it and the item unlock popup offers the very skin the gauge previewed; claiming it owns and wears it in
the save, and the win goes on to its collect. A game killed right after the claim keeps the skin, and the
next launch neither offers it again nor gives a second one."""

import json
import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402

flows.use_game_from_argv()
Run, write_save, read_save, shown = flows.Run, flows.write_save, flows.read_save, flows.shown
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLAIM = "ItemUnlockPopup_ShopType_ClaimBtn_RV"
# The bot wins level 0 well before this, and the gauge has filled and offered its skin by then.
OFFERED = 24
# Dumps every half second while the win panel's gauge shows what it leads to.
WATCH = [12 + 0.5 * i for i in range(16)]


def catalogue_names():
    with open(os.path.join(ROOT, "content", "GameAssets.json"), encoding="utf-8") as handle:
        assets = json.load(handle)
    return [[item["name"] for item in info["unlockableContentArray"]] for info in assets["unlockableContentInfoArray"]]


def text_ending(state, tail):
    for element in state["ui"]["elements"]:
        if element["path"].endswith(tail) and "text" in element:
            return element["text"]
    return None


def owned(record):
    return [set(entry["unlockedContentList"]) for entry in record["unlockableContentDataList"]]


def gauge_save(folder):
    record = dict(flows.OFFER_MADE)
    record["levelGiftProgression"] = 0.75
    write_save(folder, record)


def run_and_kill(folder, lines, kill_at):
    """Plays the script lines headless, then the game dies by SIGKILL at game time `kill_at`: no quit-time
    save can happen."""
    script = os.path.join(folder, "script.txt")
    with open(script, "w", encoding="utf-8") as handle:
        for at, command in sorted(lines + [(kill_at, "kill")], key=lambda line: line[0]):
            if command.startswith("dump "):
                command = "dump " + os.path.join(folder, command[5:] + ".json")
            handle.write(f"at {at} {command}\n")
    result = flows.run_logged([flows.GAME, "--headless", "--data-dir", folder, "--script", script,
                               "--seconds", str(kill_at + 60)], timeout=600)
    if result.returncode != -signal.SIGKILL:
        raise AssertionError(f"the game was not killed (exit {result.returncode})")


class GaugePrize(unittest.TestCase):
    def previewed(self, run):
        for at in WATCH:
            name = text_ending(run[f"w{at}"], "m_itemUnlockNameTxt")
            if name:
                return name
        self.fail("the win panel's gauge never showed the skin it leads to")

    def new_skin(self, before, after):
        """The one skin `after` owns that `before` did not: (type, index)."""
        gained = [(t, i) for t, (old, new) in enumerate(zip(owned(before), owned(after))) for i in new - old]
        self.assertEqual(len(gained), 1, f"one skin gained: {gained}")
        return gained[0]

    def test_a_won_level_fills_the_gauge_and_the_claim_owns_and_wears_the_previewed_skin(self):
        with tempfile.TemporaryDirectory() as folder:
            gauge_save(folder)
            run = Run(folder, [(2.5, flows.START), (2.6, "autoplay on")] + [(at, f"dump w{at}") for at in WATCH] +
                      [(OFFERED, "dump offer"), (OFFERED + 0.1, f"tap {CLAIM}"), (OFFERED + 0.15, f"tap {CLAIM}"),
                       (OFFERED + 0.2, "dump claimed"), (OFFERED + 6, "dump collect")], OFFERED + 7)
            offer = run["offer"]
            self.assertEqual(offer["ui"]["activePopup"], "ItemUnlockPopup")
            self.assertEqual(offer["ui"]["currentPanel"], "WinPanel")
            self.assertIn(CLAIM, shown(offer))
            name = self.previewed(run)
            self.assertEqual(text_ending(offer, "m_itemNameTxt"), name, "the popup offers the gauge's skin")
            self.assertEqual(offer["saved"]["record"]["levelGiftProgression"], 1, "owed until it is answered")

            record = run["claimed"]["saved"]["record"]
            kind, index = self.new_skin(offer["saved"]["record"], record)
            self.assertEqual(catalogue_names()[kind][index], name)
            self.assertEqual(record["unlockableContentDataList"][kind]["currentUnlockableContentID"], index,
                             "worn at once")
            self.assertEqual(record["levelGiftProgression"], 0, "the prize is paid")

            collect = run["collect"]
            self.assertIsNone(collect["ui"]["activePopup"])
            self.assertEqual(collect["ui"]["currentPanel"], "WinPanel")
            self.assertTrue(shown(collect) & {"m_FakeRVMultiplyCollectBtn", "m_RVMultiplyCollectBtn",
                                              "m_normalCollectBtn"}, "the win goes on to its collect")
            final = read_save(folder)
            self.assertEqual(owned(final), owned(record), "one skin, not two")

    def test_a_kill_right_after_the_claim_keeps_the_skin_and_the_next_launch_pays_nothing_more(self):
        with tempfile.TemporaryDirectory() as folder:
            gauge_save(folder)
            run_and_kill(folder, [(2.5, flows.START), (2.6, "autoplay on"), (OFFERED, "dump offer"),
                                  (OFFERED + 0.1, f"tap {CLAIM}")], OFFERED + 0.12)
            with open(os.path.join(folder, "offer.json"), encoding="utf-8") as handle:
                before = json.load(handle)["saved"]["record"]
            killed = read_save(folder)
            kind, index = self.new_skin(before, killed)
            self.assertEqual(killed["unlockableContentDataList"][kind]["currentUnlockableContentID"], index)
            self.assertEqual(killed["levelGiftProgression"], 0)

            again = Run(folder, [(2.5, flows.START), (2.6, "autoplay on"), (OFFERED, "dump later")], OFFERED + 1)
            later = again["later"]
            self.assertNotEqual(later["ui"]["activePopup"], "ItemUnlockPopup", "nothing is owed any more")
            record = later["saved"]["record"]
            self.assertEqual(owned(record), owned(killed), "no second skin")
            self.assertEqual(record["unlockableContentDataList"][kind]["currentUnlockableContentID"], index)


if __name__ == "__main__":
    unittest.main()
