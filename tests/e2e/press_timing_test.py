#!/usr/bin/env python3
"""End-to-end presses that come at awkward moments, headless: a win panel collect pressed again while its
coins count down pays once (and the win panel hides without a fault); Home in the moment before the lose
popup comes up goes to a clean menu; the VIP offer opened just as the daily gift is due leaves the gift
waiting, and the gift then comes up whole, with its named buttons and its "no thanks"."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402

flows.use_game_from_argv()
Run, write_save, shown = flows.Run, flows.write_save, flows.shown
NOW = 1741608000  # 2025-03-10 12:00 UTC
FRAME = 1 / 60


class PressTiming(unittest.TestCase):
    def test_a_win_panel_collect_pressed_twice_pays_once(self):
        # The first press comes as the panel counts the coins, before its buttons are in; the second
        # while the coins count down on the button, or as the panel hides for the bonus cards.
        with tempfile.TemporaryDirectory() as folder:
            single = Run(folder, [(2.5, flows.START), (2.6, "autoplay on"),
                                  (17, "tap WinPanel/m_FakeRVMultiplyCollectBtn"), (29, "dump after")], 30)
            once = single["after"]["saved"]["record"]["softCurrency"]
            self.assertGreater(once, 0)
        for second in (0.25, 0.5, 1.0, 2.0):
            with self.subTest(second=second), tempfile.TemporaryDirectory() as folder:
                run = Run(folder, [(2.5, flows.START), (2.6, "autoplay on"), (16.9, "dump before"),
                                   (17, "tap WinPanel/m_FakeRVMultiplyCollectBtn"),
                                   (17 + second, "tap WinPanel/m_FakeRVMultiplyCollectBtn"), (29, "dump after")], 30)
                self.assertEqual(run["before"]["ui"]["currentPanel"], "WinPanel", "the bot has won level 0 by then")
                after = run["after"]
                self.assertEqual(after["ui"]["currentPanel"], "BonusCardsPanel")
                record = after["saved"]["record"]
                self.assertEqual((record["softCurrency"], record["lifeTimeCollect"]), (once, once))

    def test_home_in_the_moment_before_the_lose_popup_leaves_a_clean_menu(self):
        # The mine is met at about 4.95 s; the fade home is still covering the screen when the loss comes.
        for command, at in (("tap GamePanel/m_homeBtn", 4.5), ("tap GamePanel/m_homeBtn", 4.9), ("back", 4.7)):
            with self.subTest(command=command, at=at), tempfile.TemporaryDirectory() as folder:
                write_save(folder, {"levelProgression": flows.MINE_LEVEL, **flows.OFFER_MADE})
                run = Run(folder, [(2.5, flows.START), (2.6, flows.INTO_THE_MINE), (at, command), (8, "dump menu"),
                                   (8.5, flows.START), (9.5, "dump play")], 10)
                menu = run["menu"]
                self.assertEqual(menu["ui"]["currentPanel"], "MainPanel")
                self.assertIsNone(menu["ui"]["activePopup"], "no lose popup over the menu")
                self.assertEqual(menu["ui"]["history"], [])
                self.assertEqual(menu["game"]["state"], "InMenu")
                self.assertEqual(menu["game"]["level"]["index"], flows.MINE_LEVEL, "the same level again")
                self.assertNotIn("m_retryFakeRVBtn", shown(menu))
                play = run["play"]
                self.assertEqual(play["ui"]["currentPanel"], "GamePanel")
                self.assertEqual(play["ui"]["history"], ["MainPanel"])
                self.assertFalse(play["saved"]["record"]["fakeRVRetryUsed"])

    def test_the_vip_offer_opened_as_the_daily_gift_is_due_leaves_the_gift_waiting_whole(self):
        # The gift falls due three seconds into the run; it is offered when the menu has shown again after
        # a trip into a level and back.
        save = {"softCurrency": 1000, "lastDailyGiftDate": NOW - 86400 + 3}
        args = ("--now", str(NOW), "--seed", "3373087837")
        home = [(2.5, flows.START), (2.95, "tap GamePanel/m_homeBtn")]
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, save)
            steps = [3.5 + i * FRAME for i in range(60)]
            probe = Run(folder, home + [(t, f"dump at{i}") for i, t in enumerate(steps)], 4.6, *args)
            due = next(t for i, t in enumerate(steps) if probe[f"at{i}"]["ui"]["activePopup"] == "ItemUnlockPopup")
            # The fade back from the level covers the menu until the frame before the gift comes.
            free = [t for i, t in enumerate(steps) if t < due and not any(
                element["path"] == "FXManager/FadeImage" for element in probe[f"at{i}"]["ui"]["elements"])]
            self.assertTrue(free, "the menu can be pressed before the gift is due")
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, save)
            run = Run(folder, home + [(free[0], "tap MainPanel/m_vipBtn"), (due + 0.2, "dump both"),
                                      (due + 0.5, "back"), (due + 1.5, "dump gift"), (due + 5.5, "dump later"),
                                      (due + 5.6, "tap ItemUnlockPopup/ItemUnlockPopup_ShopType_NoThanksBtn"),
                                      (due + 6.5, "dump declined")], due + 7, *args)
            self.assertNotIn("not started", run.log)
            both = run["both"]
            self.assertEqual(both["ui"]["activePopup"], "VIPTiersPopup")
            self.assertEqual(both["ui"]["popupQueue"], ["ItemUnlockPopup"], "the gift waits behind the VIP offer")
            gift = run["gift"]
            self.assertEqual(gift["ui"]["activePopup"], "ItemUnlockPopup")
            self.assertTrue({"ItemUnlockPopup_ShopType_ClaimBtn_RV", "ItemUnlockPopup_ShopType_autoEquipBtn"} <=
                            shown(gift), shown(gift))
            self.assertNotIn("ItemUnlockPopup_ShopType_NoThanksBtn", shown(gift), "no thanks after its delay")
            self.assertIn("ItemUnlockPopup_ShopType_NoThanksBtn", shown(run["later"]))
            declined = run["declined"]
            self.assertIsNone(declined["ui"]["activePopup"])
            self.assertEqual(declined["saved"]["record"]["softCurrency"], 1000, "declined: nothing given")


if __name__ == "__main__":
    unittest.main(verbosity=2)
