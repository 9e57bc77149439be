#!/usr/bin/env python3
"""End-to-end purchases, headless, through the menu's VIP and no-ads buttons and the VIP offer: with the
sandbox store (--store sandbox) no-ads bought is saved, thanked for and its menu button hidden (also after
a restart); the VIP subscription sets subscribed; a restore brings purchases back after the save is lost
and reports when there is nothing to restore; a product marked to fail (--store-fail) changes nothing.
Without a store (the default) prices read "none" and every button fails safely."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402
from flows import Run, shown, text_of  # noqa: E402

flows.use_game_from_argv()

NO_ADS = "com.orvanix.gametemplate.noads"
VIP = "com.orvanix.gametemplate.vip"
# The menu takes taps once the launch cover has gone.
MENU_READY = 3.0
OPEN_OFFER = "tap MainPanel/m_vipBtn"
# The sandbox answers after about a second of the run's clock; two leave room for the popups' moves.
ANSWER = 2.5


def visible(state, path_part):
    return any(path_part in element["path"] for element in state["ui"]["elements"])


def saved(state):
    return state["saved"]["record"]


def buy(button, at=MENU_READY):
    """Opens the offer from the menu and presses one of its buttons; dumps the offer, the wait and after."""
    return [(at, OPEN_OFFER), (at + 1.0, "dump offer"), (at + 1.1, f"tap VIPTiersPopup/{button}"),
            (at + 1.3, "dump waiting"), (at + 1.1 + ANSWER, "dump answered")]


class SandboxStore(unittest.TestCase):
    def test_no_ads_bought_is_saved_thanked_for_and_its_menu_button_goes_for_good(self):
        with tempfile.TemporaryDirectory() as folder:
            run = Run(folder, buy("m_noAdsBtn") + [(8.0, "tap NoAdsPurchasedPopup/m_closeButton"),
                                                   (9.0, "dump closed")], 9.5, "--store", "sandbox")
            offer = run["offer"]
            self.assertEqual(offer["ui"]["activePopup"], "VIPTiersPopup")
            self.assertEqual(text_of_button(offer, "m_noAdsBtn"), "$2.99")
            self.assertEqual(text_of_button(offer, "m_vipBtn"), "$4.99/week")
            self.assertEqual(text_of(offer, "m_vipSoftTxt"), "+5000")

            waiting = run["waiting"]
            self.assertTrue(waiting["ui"]["processing"])
            self.assertEqual(text_of(waiting, "m_message"), "Opening Store")
            self.assertFalse(saved(waiting)["noAds"])

            answered = run["answered"]
            self.assertFalse(answered["ui"]["processing"])
            self.assertEqual(answered["ui"]["activePopup"], "NoAdsPurchasedPopup")
            self.assertTrue(saved(answered)["noAds"])
            self.assertFalse(saved(answered)["subscribed"])
            self.assertEqual(answered["store"]["owned"], [NO_ADS])
            self.assertNotIn("m_noAdsBtn", shown(answered))
            self.assertIn("ApplicationManager - IAP Product bought [" + NO_ADS + "]", run.log)

            closed = run["closed"]
            self.assertIsNone(closed["ui"]["activePopup"])
            self.assertIn("m_vipBtn", shown(closed))
            self.assertNotIn("m_noAdsBtn", shown(closed))

            # A restart keeps it: the menu has no no-ads button, the offer shows it as owned.
            again = Run(folder, [(MENU_READY, OPEN_OFFER), (MENU_READY + 1.0, "dump offer")], MENU_READY + 1.5,
                        "--store", "sandbox")["offer"]
            self.assertNotIn("m_noAdsBtn", shown(again))
            self.assertTrue(visible(again, "m_noAdsAlreadyPurchasedGO"))

    def test_the_subscription_sets_subscribed_and_hides_the_menus_vip_button(self):
        with tempfile.TemporaryDirectory() as folder:
            run = Run(folder, buy("m_vipBtn"), 7.0, "--store", "sandbox")
            answered = run["answered"]
            self.assertEqual(answered["ui"]["activePopup"], "NoAdsPurchasedPopup")
            self.assertTrue(saved(answered)["subscribed"])
            self.assertFalse(saved(answered)["noAds"])
            self.assertEqual(saved(answered)["softCurrency"], 5000, "the offer's coin bonus is paid")
            self.assertNotIn("m_vipBtn", shown(answered))
            self.assertIn("m_noAdsBtn", shown(answered))

    def test_a_restore_brings_purchases_back_or_reports_there_is_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            # Nothing bought yet.
            nothing = Run(folder, buy("m_restoreBtn"), 7.0, "--store", "sandbox")["answered"]
            self.assertEqual(nothing["ui"]["activePopup"], "RestorePurchasePopup")
            self.assertTrue(visible(nothing, "m_containers/NothingFound"))
            self.assertFalse(visible(nothing, "m_containers/Restored"))
            self.assertFalse(saved(nothing)["noAds"])

            # Bought, then the save is lost (a new phone): the store still knows, a restore mends it.
            Run(folder, buy("m_noAdsBtn"), 7.0, "--store", "sandbox")
            os.remove(os.path.join(folder, "product.sav"))
            restored = Run(folder, buy("m_restoreBtn"), 7.0, "--store", "sandbox")["answered"]
            self.assertEqual(restored["ui"]["activePopup"], "RestorePurchasePopup")
            self.assertTrue(visible(restored, "m_containers/Restored"))
            self.assertFalse(visible(restored, "m_containers/NothingFound"))
            self.assertTrue(saved(restored)["noAds"])
            self.assertNotIn("m_noAdsBtn", shown(restored))

    def test_a_product_marked_to_fail_unblocks_the_offer_and_changes_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            run = Run(folder, buy("m_noAdsBtn"), 7.0, "--store", "sandbox", "--store-fail", NO_ADS)
            self.assertTrue(run["waiting"]["ui"]["processing"])
            answered = run["answered"]
            self.assertFalse(answered["ui"]["processing"])
            self.assertEqual(answered["ui"]["activePopup"], "VIPTiersPopup")
            self.assertEqual(answered["ui"]["popupQueue"], [])
            self.assertFalse(saved(answered)["noAds"])
            self.assertEqual(answered["store"]["owned"], [])
            self.assertIn("m_noAdsBtn", shown(answered))
            self.assertIn("marked to fail", run.log)


class DefaultStore(unittest.TestCase):
    def test_prices_read_none_and_every_button_fails_safely(self):
        with tempfile.TemporaryDirectory() as folder:
            lines = buy("m_noAdsBtn") + [(7.0, "tap VIPTiersPopup/m_vipBtn"), (7.5, "dump vip"),
                                         (8.0, "tap VIPTiersPopup/m_restoreBtn"), (9.0, "dump restore")]
            run = Run(folder, lines, 9.5)
            offer = run["offer"]
            self.assertEqual(offer["store"]["mode"], "inert")
            self.assertEqual(text_of_button(offer, "m_noAdsBtn"), "none")
            self.assertEqual(text_of_button(offer, "m_vipBtn"), "none")
            for name in ("waiting", "answered", "vip"):
                state = run[name]
                self.assertFalse(state["ui"]["processing"], name)
                self.assertEqual(state["ui"]["activePopup"], "VIPTiersPopup", name)
                self.assertTrue({"m_noAdsBtn", "m_vipBtn", "m_restoreBtn"} <= shown(state), name)
            restore = run["restore"]
            self.assertEqual(restore["ui"]["activePopup"], "RestorePurchasePopup")
            self.assertTrue(visible(restore, "m_containers/NothingFound"))
            self.assertFalse(saved(restore)["noAds"])
            self.assertFalse(saved(restore)["subscribed"])
            self.assertIn("ApplicationManager - Purchasing Manager initialized [False]", run.log)

    def test_a_wrong_store_is_a_usage_error(self):
        for args, message in ((["--store", "real"], "--store: must be 'inert' or 'sandbox'"),
                              (["--store-fail", NO_ADS], "--store-fail: only the sandbox store")):
            result = flows.run_logged([flows.GAME, "--headless", "--frames", "1", *args], timeout=60)
            self.assertEqual(result.returncode, 2, result.stderr)
            self.assertIn(message, result.stderr)


def text_of_button(state, button):
    """The text of the label right under one of the offer's buttons."""
    for element in state["ui"]["elements"]:
        parts = element["path"].split("/")
        if parts[0] == "VIPTiersPopup" and len(parts) >= 2 and parts[-2] == button and "text" in element:
            return element["text"]
    return None


if __name__ == "__main__":
    unittest.main(verbosity=2)
