"""End-to-end flows of the side popups, headless: the consent question asked on a first launch (by the
script's consent command, the shipped settings leaving it off) before the menu takes taps, its answer kept;
the offline earnings after a day away, paid once and on the disk right after the collect, then the
notification question; the rating question once after the configured wins, not again on a later win or a
relaunch; the interface switch."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402

flows.use_game_from_argv()
Run, write_save, read_save = flows.Run, flows.write_save, flows.read_save
DAY0 = 1741608000  # 2025-03-10 12:00 UTC
WON = 40
CONSENT_KEY = "c0ns3nt5gw91jx4lp7ya"
RATING_KEY = "r4t1ng8qz72hd0fk3mv5"
NOTIFY_KEY = "mihsd5fg74df2gh1df5g7h"


def side(state):
    return state["ui"]["sidePopups"]


def pref(state, key):
    return state["preferences"][key]["value"]


def record(state):
    return state["saved"]["record"]


class Consent(unittest.TestCase):
    def test_asked_before_the_menu_takes_taps_its_answer_kept_and_not_asked_again(self):
        with tempfile.TemporaryDirectory() as folder:
            run = Run(folder, [(1.0, "consent"), (2.5, "start"), (3.5, "dump asked"),
                               (3.6, "tap GDPRPopup/Body/m_privacyPolicyLinkButton"),
                               (4.0, "tap GDPRPopup/Body/m_acceptButton"), (5.0, "dump answered")], 5.5)
            asked = run["asked"]
            self.assertEqual(side(asked)["open"], ["GDPRPopup"])
            self.assertEqual(asked["game"]["state"], "InMenu", "the menu took no tap while it was up")
            answered = run["answered"]
            self.assertNotIn("GDPRPopup", side(answered)["open"])
            self.assertEqual(side(answered)["openedLinks"], ["https://www.orvanix.com/privacy"])
            self.assertEqual(pref(answered, CONSENT_KEY), 1)
            again = Run(folder, [(1.0, "consent"), (2.0, "dump again")], 2.5)["again"]
            self.assertEqual(side(again)["open"], [], "answered once, never asked again")


class OfflineEarnings(unittest.TestCase):
    def test_a_day_away_pays_the_capped_coins_once_and_a_kill_after_the_collect_loses_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            Run(folder, [(0.5, "dump first")], 1.0, "--now", str(DAY0))
            away = str(DAY0 + 86400)
            run = Run(folder, [(3.0, "dump offered"), (3.1, "back"), (3.6, "dump after_back"),
                               (3.7, "tap OfflineEarningPopup/Body/m_collectCoinsButton"),
                               (3.75, "tap OfflineEarningPopup/Body/m_collectCoinsButton"),
                               (3.8, "dump collected"), (5.0, "dump question"),
                               (5.1, "tap OfflineEarningNotificationPopup/Body/m_acceptButton"),
                               (6.0, "dump answered")], 6.5, "--now", away)
            offered = run["offered"]
            self.assertEqual(offered["ui"]["activePopup"], "OfflineEarningPopup")
            self.assertEqual(side(offered)["owedCoins"], 960, "eight hours at two coins a minute")
            self.assertEqual(run["after_back"]["ui"]["activePopup"], "OfflineEarningPopup",
                             "the back key does not close it")
            # The dump reads the file: what a kill at this moment would leave.
            collected = run["collected"]
            self.assertEqual(record(collected)["softCurrency"], 960, "paid once, on the disk at once")
            self.assertGreaterEqual(record(collected)["lastApplicationQuitTime"], DAY0 + 86400)
            self.assertEqual(run["question"]["ui"]["activePopup"], "OfflineEarningNotificationPopup")
            self.assertEqual(pref(run["answered"], NOTIFY_KEY), 1)
            # Relaunched soon after: nothing more is owed.
            again = Run(folder, [(3.0, "dump again")], 3.5, "--now", str(DAY0 + 86400 + 60))["again"]
            self.assertIsNone(again["ui"]["activePopup"])
            self.assertEqual(record(again)["softCurrency"], 960)


class Rating(unittest.TestCase):
    def test_asked_once_after_the_configured_wins_and_never_again(self):
        with tempfile.TemporaryDirectory() as folder:
            # Two levels won already, a subscriber: the third win's collect is one tap.
            write_save(folder, dict(flows.OFFER_MADE, subscribed=True, totalLevelDoneCount=2))

            def win(extra):
                return ([(2.5, flows.START), (2.6, "autoplay on"), (WON, "dump panel"),
                         (WON + 0.1, "tap WinPanel/m_VIPCollectBtn")] + flows.through_the_cards(WON + 0.1) +
                        [(WON + 16, "dump menu")] + extra)

            run = Run(folder, win([(WON + 16.1, "tap RatingPopup/Body/m_likeLayout/m_yesLikeButton"),
                                   (WON + 17, "dump rate"),
                                   (WON + 17.1, "tap RatingPopup/Body/m_rateLayout/m_yesRateButton"),
                                   (WON + 18, "dump answered")]), WON + 18.5)
            self.assertEqual(run["panel"]["ui"]["currentPanel"], "WinPanel")
            menu = run["menu"]
            self.assertEqual(menu["ui"]["currentPanel"], "MainPanel")
            self.assertEqual(menu["ui"]["activePopup"], "RatingPopup")
            self.assertEqual(side(run["rate"])["open"], ["RatingPopup/rate"])
            answered = run["answered"]
            self.assertIsNone(answered["ui"]["activePopup"])
            self.assertEqual(pref(answered, RATING_KEY), 1)
            self.assertEqual(record(answered)["rateboxShown"], 1)
            self.assertEqual(side(answered)["reviewRequests"], 1)
            # A relaunch and a fourth win: not asked again.
            later = Run(folder, win([]), WON + 16.5)["menu"]
            self.assertEqual(later["ui"]["currentPanel"], "MainPanel")
            self.assertIsNone(later["ui"]["activePopup"])
            self.assertEqual(side(later)["ratingPrompts"], 0)


class HideInterface(unittest.TestCase):
    def test_hideui_hides_the_interface_and_shows_it_again(self):
        with tempfile.TemporaryDirectory() as folder:
            run = Run(folder, [(2.0, "hideui"), (2.5, "dump hidden"), (3.0, "hideui"), (3.5, "dump shown")], 4.0)
            self.assertTrue(side(run["hidden"])["interfaceHidden"])
            self.assertEqual(run["hidden"]["ui"]["currentPanel"], "MainPanel", "the screens stay as they were")
            self.assertFalse(side(run["shown"])["interfaceHidden"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
