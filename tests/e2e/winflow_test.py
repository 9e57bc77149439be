#!/usr/bin/env python3
"""End-to-end flows after a win, headless: the win panel counts the level's coins, the free multiplied
collect is offered once and credits the coins times the needle's zone, later wins offer the video
collect with the no-thanks button after its delay, a subscriber collects five times the coins; the menu's daily offer shows on a first launch, not
again the same day, and again a day later."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402

flows.use_game_from_argv()
Run, write_save, shown, text_of = flows.Run, flows.write_save, flows.shown, flows.text_of
START = flows.START
DAY0 = 1741608000  # 2025-03-10 12:00 UTC
# The bot wins level 0 in well under this.
WON = 40


def text_at(state, tail):
    for element in state["ui"]["elements"]:
        if element["path"].endswith(tail) and "text" in element:
            return element["text"]
    return None


def coins(state):
    return state["saved"]["record"]["softCurrency"]


class WinFlows(unittest.TestCase):
    def test_the_free_multiplied_collect_credits_the_coins_times_the_zone_and_is_offered_once(self):
        with tempfile.TemporaryDirectory() as folder:
            # The bonus cards follow the collect: one taken, then on to the menu.
            # The tap in the frame of the dump: the needle sweeps on, and a tenth of a second later its
            # zone may be another than the one the dump read.
            first = Run(folder, [(2.5, START), (2.6, "autoplay on"), (WON, "dump panel"),
                                 (WON, "tap WinPanel/m_FakeRVMultiplyCollectBtn"), (WON + 0.15, "dump pressed"),
                                 (WON + 3.5, "dump cards")] + flows.through_the_cards(WON + 0.1) +
                        [(WON + 14, "dump menu")], WON + 15)
            panel = first["panel"]
            self.assertEqual(panel["ui"]["currentPanel"], "WinPanel")
            collected = panel["game"]["level"]["softCurrencyCollected"]
            self.assertGreater(collected, 0, "level 0 has coins on the way")
            self.assertEqual(text_at(panel, "m_currencyGainCounterDisplay/Amount"), str(collected),
                             "the gain counter counted the coins up")
            self.assertEqual(shown(panel) & {"m_FakeRVMultiplyCollectBtn", "m_RVMultiplyCollectBtn",
                                             "m_noThanksBtn", "m_normalCollectBtn"}, {"m_FakeRVMultiplyCollectBtn"})
            offered = int(text_at(panel, "m_FakeRVMultiplyCollectBtn/Amount"))
            multiplier = offered // collected
            self.assertIn(multiplier, (2, 3, 5))
            self.assertEqual(offered, collected * multiplier)
            menu = first["menu"]
            self.assertEqual(menu["ui"]["currentPanel"], "MainPanel")
            self.assertEqual(menu["game"]["level"]["index"], 1, "the next level is loaded")
            self.assertEqual(first["cards"]["ui"]["currentPanel"], "BonusCardsPanel")
            record = first["cards"]["saved"]["record"]
            self.assertEqual(record["softCurrency"], offered, "before any card is taken")
            self.assertEqual(record["lifeTimeCollect"], offered)
            self.assertTrue(record["fakeRVclaimMultiplierUsed"])
            offered = coins(menu)  # with the card's reward
            # The next win offers the video collect, and no thanks only after its delay (the panel opens
            # with its buttons waiting hidden; they slide in after the gauge, and no thanks 3.5 s later).
            steps = [12 + 0.5 * i for i in range(60)]
            second = Run(folder, [(2.5, START), (2.6, "autoplay on")] + [(t, f"dump at{t}") for t in steps] +
                         [(steps[-1] + 0.1, "tap WinPanel/m_noThanksBtn"), (steps[-1] + 3.5, "dump cards")] +
                         flows.through_the_cards(steps[-1] + 0.1) + [(steps[-1] + 14, "dump menu")], steps[-1] + 15)
            revealed = next(t for t in steps if "m_RVMultiplyCollectBtn" in shown(second[f"at{t}"]))
            panel = second[f"at{revealed}"]
            self.assertEqual(panel["ui"]["currentPanel"], "WinPanel")
            self.assertNotIn("m_FakeRVMultiplyCollectBtn", shown(panel), "the free collect was offered once")
            self.assertNotIn("m_noThanksBtn", shown(panel), "no thanks waits for its delay")
            later = [t for t in steps if t >= revealed + 9]
            self.assertTrue(later, "the run ends before the delay is over")
            self.assertIn("m_noThanksBtn", shown(second[f"at{later[0]}"]))
            gained = panel["game"]["level"]["softCurrencyCollected"]
            self.assertEqual(coins(second["cards"]), offered + gained, "no thanks credits the plain amount")
            self.assertEqual(second["menu"]["game"]["level"]["index"], 2)

    def test_a_subscriber_collects_five_times_the_level_coins(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, dict(flows.OFFER_MADE, subscribed=True))
            run = Run(folder, [(2.5, START), (2.6, "autoplay on"), (WON, "dump panel"),
                               (WON + 0.1, "tap WinPanel/m_VIPCollectBtn"), (WON + 3.5, "dump cards")] +
                      flows.through_the_cards(WON + 0.1) + [(WON + 14, "dump menu")], WON + 15)
            panel = run["panel"]
            self.assertEqual(panel["ui"]["currentPanel"], "WinPanel")
            self.assertEqual(shown(panel) & {"m_FakeRVMultiplyCollectBtn", "m_RVMultiplyCollectBtn", "m_VIPCollectBtn",
                                             "m_noThanksBtn", "m_normalCollectBtn"}, {"m_VIPCollectBtn"})
            collected = panel["game"]["level"]["softCurrencyCollected"]
            self.assertGreater(collected, 0)
            self.assertEqual(text_at(panel, "m_VIPCollectBtn/Amount"), str(collected * 5))
            self.assertEqual(run["menu"]["ui"]["currentPanel"], "MainPanel")
            record = run["cards"]["saved"]["record"]  # before the bonus card's own reward
            self.assertTrue(record["subscribed"])
            self.assertEqual(record["softCurrency"], collected * 5)
            self.assertEqual(record["lifeTimeCollect"], collected * 5)
            self.assertFalse(record["fakeRVclaimMultiplierUsed"], "the free collect is not spent on a subscriber")

    def test_the_daily_offer_shows_on_the_first_launch_not_again_that_day_and_again_a_day_later(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {})  # a player who was never offered the gift
            seen = {}
            # The same day 20 minutes later: too soon for offline earnings, which would come up too.
            for name, now in (("first", DAY0), ("same_day", DAY0 + 1200), ("next_day", DAY0 + 25 * 3600)):
                run = Run(folder, [(3, "dump menu")], 3.5, "--now", str(now))
                seen[name] = run["menu"]["ui"]["activePopup"]
                os.remove(os.path.join(folder, "menu.json"))
            self.assertEqual(seen, {"first": "ItemUnlockPopup", "same_day": None, "next_day": "ItemUnlockPopup"})

    def test_claiming_the_daily_offer_unlocks_and_equips_the_offered_skin(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {})
            run = Run(folder, [(3, "dump offer"), (3.1, "tap ItemUnlockPopup_ShopType_ClaimBtn_RV"),
                               (5, "dump claimed")], 5.5, "--now", str(DAY0))
            self.assertEqual(run["offer"]["ui"]["activePopup"], "ItemUnlockPopup")
            self.assertIsNone(run["claimed"]["ui"]["activePopup"])
            before = run["offer"]["saved"]["record"]["unlockableContentDataList"]
            after = run["claimed"]["saved"]["record"]["unlockableContentDataList"]
            self.assertNotEqual(before, after, "the offered skin is owned now")


if __name__ == "__main__":
    unittest.main(verbosity=2)
