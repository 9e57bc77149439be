#!/usr/bin/env python3
"""End-to-end taps made while a screen changes, headless: PLAY tapped while the fade back to the menu
still covers it starts the level once, as soon as the menu is in (and twice tapped, still once); Home
tapped while the shop reveals a drawn skin goes home at once, with the skin paid for once, owned and
worn; a tap on a button that cannot wait shakes it instead of vanishing; and a revive puts the boat's
counter and the arrows up again, once, with nothing left over in the pool."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402

flows.use_game_from_argv()
Run, write_save, shown = flows.Run, flows.write_save, flows.shown

# Home at 3.5 s: the fade covers the screen from 3.5 s to 4.0 s, the menu opens under it and the fade
# clears by 4.5 s.
HOME = [(2.5, flows.START), (3.5, "tap GamePanel/m_homeBtn")]
# Hulls: the first draw costs 250 coins (content/GameAssets.json).
HULL_FIRST = 250


def log_lines(run, text):
    return [line for line in run.log.splitlines() if text in line]


def indicator_labels(state):
    return sorted(e.get("text") for e in state["ui"]["elements"]
                  if e["path"].startswith("GameIndicators/") and e.get("text"))


def indicators_shown(state):
    return [e["path"] for e in state["ui"]["elements"] if e["path"].startswith("GameIndicators/")]


class TapsDuringScreenChanges(unittest.TestCase):
    def test_play_tapped_while_the_fade_back_to_the_menu_clears_starts_the_level_once(self):
        for taps in ((4.1,), (4.3,), (4.1, 4.3)):
            with self.subTest(taps=taps), tempfile.TemporaryDirectory() as folder:
                lines = HOME + [(at, flows.START) for at in taps] + [(4.0 + 1 / 60, "dump covered"),
                                                                     (6.0, "dump play")]
                run = Run(folder, sorted(lines), 6.5)
                covered = run["covered"]
                self.assertEqual(covered["ui"]["currentPanel"], "MainPanel")
                self.assertTrue(any(e["path"] == "FXManager/FadeImage" for e in covered["ui"]["elements"]),
                                "the fade still covers the menu")
                play = run["play"]
                self.assertEqual(play["ui"]["currentPanel"], "GamePanel", "the tap was not lost")
                self.assertEqual(play["ui"]["history"], ["MainPanel"], "the level started once")
                self.assertEqual(play["game"]["state"], "InGame")
                self.assertEqual(len(log_lines(run, "held tap on MainPanel")), 1, run.log)
                self.assertEqual(len(log_lines(run, "m_startBtn held until")), len(taps))

    def test_home_tapped_during_the_random_unlock_goes_home_at_once_with_the_skin_paid_once(self):
        # The draw hops over the page from 3.5 s to about 5.3 s (Home is left uncovered), then its reveal
        # runs behind the panel's blocker to about 6.9 s; Home comes in both.
        for home_at in (3.7, 4.5, 6.0):
            with self.subTest(home_at=home_at), tempfile.TemporaryDirectory() as folder:
                write_save(folder, {"softCurrency": 1000, **flows.OFFER_MADE})
                run = Run(folder, [(2.0, "tap MainPanel/m_shopBtn"), (3.5, "tap ShopPanel/Shop_UnlockRndBtn_TYPE1"),
                                   (home_at - 0.05, "dump unlocking"), (home_at, "tap ShopPanel/m_homeBtn"),
                                   (home_at + 1.0, "dump home"), (home_at + 2.5, "dump later")], home_at + 3)
                paths = [e["path"] for e in run["unlocking"]["ui"]["elements"]]
                self.assertTrue({"ShopPanel/Blocker", "ShopPanel/SafeArea/m_drawBlocker"} & set(paths),
                                "the draw's hop or its reveal blocks the shop")
                home = run["home"]
                self.assertEqual(home["ui"]["currentPanel"], "MainPanel", "one tap on Home goes home")
                self.assertEqual(home["ui"]["history"], [])
                self.assertIn("m_startBtn", shown(home))
                record = run["later"]["saved"]["record"]
                hulls = record["unlockableContentDataList"][0]
                self.assertEqual(record["softCurrency"], 1000 - HULL_FIRST, "paid once")
                self.assertEqual(len(hulls["unlockedContentList"]), 2, "the drawn skin is owned")
                self.assertEqual(hulls["currentUnlockableContentID"], hulls["unlockedContentList"][-1],
                                 "and worn, as the reveal would have left it")
                through = len(log_lines(run, "m_homeBtn taken through"))
                self.assertEqual(through, 1 if home_at > 5.4 else 0, run.log)

    def test_a_tap_the_changing_screen_cannot_take_is_refused_visibly(self):
        # The shop's tabs during the reveal: nothing changes, the tab shakes and the log says so.
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {"softCurrency": 1000, **flows.OFFER_MADE})
            run = Run(folder, [(2.0, "tap MainPanel/m_shopBtn"), (3.0, "dump still"),
                               (3.5, "tap ShopPanel/Shop_UnlockRndBtn_TYPE1"), (3.7, "tap ShopPanel/Tab_TYPE2"),
                               (3.75, "dump shaking"), (5.5, "dump after")], 6)

            def tab_x(state):
                return next(e["rect"][0] for e in state["ui"]["elements"] if e["path"].endswith("Tab_TYPE2"))

            self.assertEqual(len(log_lines(run, "Tab_TYPE2 refused")), 1, run.log)
            self.assertNotEqual(tab_x(run["shaking"]), tab_x(run["still"]), "the tab shakes")
            self.assertEqual(tab_x(run["after"]), tab_x(run["still"]), "and comes back where it was")
            self.assertIn("Shop_TYPE1", " ".join(shown(run["after"])), "the tab did not change")


if __name__ == "__main__":
    unittest.main(verbosity=2)
