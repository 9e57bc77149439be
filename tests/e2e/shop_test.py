#!/usr/bin/env python3
"""End-to-end through the skin shop, headless, as a player would: the menu's shop button opens the shop
over the menu; every tab shows its own items; the random unlock with enough coins charges the first
price once, owns and equips a drawn coin item (the boat behind the menu wears it), and the next price is
the classic one; with too few coins nothing is charged, the unlock cannot be pressed and free coins are
offered; tapping an owned item equips it; home goes back to the menu, whose shop badge follows whether a
purchase is affordable. With the sandbox store the VIP tab opens the VIP offer over the shop, and once the
subscription is bought the tab goes and a VIP item is claimed with a tap and worn. A finger swiping over
the pages turns them (from a skin button too, without tapping it) up to the last one and back, and one
dragged over the preview spins the boat, which turns by itself again only a while after the finger is
lifted."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402
from flows import OFFER_MADE, Run, shown, write_save  # noqa: E402

flows.use_game_from_argv()

# Hulls: first price 250, then 750 (content/GameAssets.json).
HULL_FIRST, HULL_CLASSIC = 250, 750
# The hulls' VIP item, by its catalogue index.
VIP_HULL = 10


def paths(state):
    return [element["path"] for element in state["ui"]["elements"]]


def element(state, name):
    for entry in state["ui"]["elements"]:
        if entry["path"].split("/")[-1] == name:
            return entry
    return None


def skins(state):
    return state["saved"]["record"]["unlockableContentDataList"]


def text_at(state, suffix):
    for entry in state["ui"]["elements"]:
        if entry["path"].endswith(suffix) and "text" in entry:
            return entry["text"]
    return None


def centre(rect):
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def turned(before, after):
    """Signed degrees from one yaw to another, the short way round."""
    return (after - before + 540.0) % 360.0 - 180.0


def badge_shown(state):
    return any(path.endswith("m_shopBtn/Badge/Mark") for path in paths(state))


class ShopFlows(unittest.TestCase):
    def run_game(self, folder, lines, seconds, size="540x960"):
        return Run(folder, lines, seconds, "--size", size)

    def test_tabs_random_unlock_equip_and_back_to_the_menu(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {"softCurrency": 800, **OFFER_MADE})
            run = self.run_game(folder, [
                (1.5, "dump menu"),
                (2.0, "tap MainPanel/m_shopBtn"),
                (3.0, "dump hulls"),
                (3.2, "tap ShopPanel/Tab_TYPE2"),
                (4.0, "dump outfits"),
                (4.2, "tap ShopPanel/Tab_TYPE3"),
                (5.0, "dump trails"),
                (5.2, "tap ShopPanel/Tab_TYPE1"),
                (6.0, "tap ShopPanel/Shop_UnlockRndBtn_TYPE1"),
                (6.3, "dump drawing"),
                (8.4, "dump unlocking"),
                (10.0, "dump unlocked"),
                (10.5, "tap ShopPanel/Shop_TYPE10Btn"),
                (12.0, "dump equipped"),
                (12.2, "tap ShopPanel/m_homeBtn"),
                (13.5, "dump back"),
            ], 14.5)

            menu = run["menu"]
            self.assertTrue(badge_shown(menu), "800 coins buy a first skin: the badge shows")

            hulls = run["hulls"]
            self.assertEqual(hulls["ui"]["currentPanel"], "ShopPanel")
            self.assertEqual(hulls["ui"]["history"], ["MainPanel"])
            self.assertIn("Shop_TYPE10Btn", shown(hulls))
            self.assertEqual(text_at(hulls, "Shop_UnlockRndBtn_TYPE1/Label"), str(HULL_FIRST))
            for state, prefix, others in ((run["outfits"], "Shop_TYPE2", ("Shop_TYPE1", "Shop_TYPE3")),
                                          (run["trails"], "Shop_TYPE3", ("Shop_TYPE1", "Shop_TYPE2"))):
                buttons = [name for name in shown(state) if name.startswith("Shop_TYPE")]
                self.assertTrue(buttons and all(name.startswith(prefix) for name in buttons), buttons)
                self.assertFalse(any(name.startswith(other) for name in buttons for other in others))

            # The save is written a second after the change: the record is read from later dumps.
            # The draw first hops a highlight over the page, which takes no taps meanwhile (the home
            # button still does), then the drawn item's unlock plays behind the shop's blocker.
            drawing = run["drawing"]
            self.assertIn("ShopPanel/SafeArea/m_drawBlocker", paths(drawing), "the page takes no taps during the draw")
            self.assertIn("m_homeBtn", shown(drawing))
            unlocking = run["unlocking"]
            self.assertIn("ShopPanel/Blocker", paths(unlocking), "the shop takes no input while the unlock plays")

            unlocked = run["unlocked"]
            hull_list = skins(unlocked)[0]
            new_item = hull_list["unlockedContentList"][-1]
            self.assertEqual(len(hull_list["unlockedContentList"]), 2)
            self.assertEqual(unlocked["saved"]["record"]["softCurrency"], 800 - HULL_FIRST, "charged once")
            self.assertEqual(hull_list["currentUnlockableContentID"], new_item, "the drawn item is equipped")
            self.assertNotEqual(unlocked["game"]["level"]["playerBoat"]["skin"]["hullMesh"], "Hull:Hull_Classic",
                                "the boat behind the shop wears the new hull")
            price = element(unlocked, "Shop_UnlockRndBtn_TYPE1")
            self.assertFalse(price["interactable"], "550 coins do not pay the classic price")
            self.assertEqual(text_at(unlocked, "Shop_UnlockRndBtn_TYPE1/Label"), str(HULL_CLASSIC))
            self.assertIn("m_freeMoneyRVBtn", shown(unlocked))
            self.assertNotIn("ShopPanel/Blocker", paths(unlocked), "input comes back after the unlock")

            equipped = run["equipped"]
            self.assertEqual(skins(equipped)[0]["currentUnlockableContentID"], 0)
            self.assertEqual(equipped["game"]["level"]["playerBoat"]["skin"]["hullMesh"], "Hull:Hull_Classic")

            back = run["back"]
            self.assertEqual(back["ui"]["currentPanel"], "MainPanel")
            self.assertEqual(back["ui"]["history"], [])
            self.assertIn("m_startBtn", shown(back))
            # 550 coins still pay a first outfit or trail.
            self.assertTrue(badge_shown(back))
            self.assertEqual(back["game"]["level"]["playerBoat"]["skin"]["hullMesh"], "Hull:Hull_Classic")

    def test_vip_tab_offer_subscription_and_a_vip_item_claimed(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {"softCurrency": 0, **OFFER_MADE})
            run = Run(folder, [
                (2.0, "tap MainPanel/m_shopBtn"),
                (3.0, "tap ShopPanel/Shop_TYPE10Btn_VIP"),
                (4.0, "dump locked"),
                (4.2, "tap VIPTiersPopup/m_closeButton"),
                (5.0, "tap ShopPanel/Tab_VIP"),
                (6.0, "dump offer"),
                (6.2, "tap VIPTiersPopup/m_vipBtn"),
                (9.0, "dump bought"),
                (9.2, "tap NoAdsPurchasedPopup/m_closeButton"),
                (10.0, "tap ShopPanel/Shop_TYPE10Btn_VIP"),
                (10.3, "dump claiming"),
                (12.5, "dump claimed"),
            ], 13, "--size", "540x960", "--store", "sandbox")

            locked = run["locked"]
            self.assertEqual(locked["ui"]["activePopup"], "VIPTiersPopup", "a locked VIP item opens the offer")
            self.assertEqual(skins(locked)[0]["unlockedContentList"], [0])

            offer = run["offer"]
            self.assertEqual(offer["ui"]["currentPanel"], "ShopPanel")
            self.assertEqual(offer["ui"]["activePopup"], "VIPTiersPopup")
            self.assertIn("m_vipBtn", shown(offer))

            bought = run["bought"]
            self.assertTrue(bought["saved"]["record"]["subscribed"])
            self.assertEqual(bought["ui"]["activePopup"], "NoAdsPurchasedPopup")
            self.assertFalse(any(path.endswith("/Tab_VIP") for path in paths(bought)), "no VIP tab for a subscriber")

            claiming = run["claiming"]
            self.assertIsNone(claiming["ui"]["activePopup"], "a subscriber is not sent to the offer")
            self.assertIn("ShopPanel/Blocker", paths(claiming), "the unlock animation plays")

            claimed = run["claimed"]
            hulls = skins(claimed)[0]
            self.assertIn(VIP_HULL, hulls["unlockedContentList"])
            self.assertEqual(hulls["currentUnlockableContentID"], VIP_HULL)
            self.assertEqual(claimed["game"]["level"]["playerBoat"]["skin"]["hullMesh"], "Hull:Hull_GoldTrim")
            self.assertNotIn("ShopPanel/Blocker", paths(claimed))

    def test_too_few_coins_charge_nothing_and_free_coins_make_it_affordable(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {"softCurrency": HULL_FIRST - 1, **OFFER_MADE})
            run = self.run_game(folder, [
                (1.5, "dump menu"),
                (2.0, "tap MainPanel/m_shopBtn"),
                (3.0, "tap ShopPanel/Shop_UnlockRndBtn_TYPE1"),
                (4.5, "dump poor"),
                (4.8, "tap ShopPanel/m_freeMoneyRVBtn"),
                (6.3, "dump paid"),
            ], 7, "1080x2340")
            self.assertFalse(badge_shown(run["menu"]), "249 coins buy nothing: no badge")
            poor = run["poor"]
            self.assertEqual(poor["saved"]["record"]["softCurrency"], HULL_FIRST - 1)
            self.assertEqual(skins(poor)[0]["unlockedContentList"], [0])
            self.assertFalse(element(poor, "Shop_UnlockRndBtn_TYPE1")["interactable"])
            self.assertIn("m_freeMoneyRVBtn", shown(poor))
            paid = run["paid"]
            self.assertEqual(paid["saved"]["record"]["softCurrency"], HULL_FIRST - 1 + 250)
            self.assertTrue(element(paid, "Shop_UnlockRndBtn_TYPE1")["interactable"])
            self.assertNotIn("m_freeMoneyRVBtn", shown(paid))
            # The bar counts the 250 coins up over 1.5 s, heard as ticks spaced out, not one a frame.
            ticks = [sound["realtime"] for sound in paid["sounds"] if sound["name"] == "CoinTick"]
            self.assertGreater(len(ticks), 10, "the count is heard")
            self.assertLessEqual(len(ticks), 1.5 / 0.07 + 1)
            self.assertGreaterEqual(min(b - a for a, b in zip(ticks, ticks[1:])), 0.07 - 1e-6)

    def test_swipes_turn_the_pages_and_a_drag_spins_the_preview(self):
        with tempfile.TemporaryDirectory() as folder:
            write_save(folder, {"softCurrency": 0, **OFFER_MADE})
            # Where the pages and the preview are, from a first run.
            shop = self.run_game(folder, [(2.0, "tap MainPanel/m_shopBtn"), (3.0, "dump open")], 3.2)["open"]
            pages = element(shop, "m_pagedView")["rect"]
            preview = element(shop, "m_slideAreaPreview")["rect"]
            # The shipped tabs fit on one page (the unit tests turn the pages of a longer catalogue): a swipe
            # then keeps the page and no arrow shows.
            self.assertGreaterEqual(shop["ui"]["shop"]["pageCount"], 1)
            last = shop["ui"]["shop"]["pageCount"] - 1
            # Over the middle of the pages, where the skin buttons sit.
            y = centre(pages)[1]
            left, right = pages[0] + 0.2 * pages[2], pages[0] + 0.8 * pages[2]
            px, py = centre(preview)
            swipes = []
            for i in range(last + 1):  # one more than it takes to reach the last page
                swipes += [(3.2 + i, f"drag {right} {y} {left} {y} 0.3"), (3.9 + i, f"dump next{i}")]
            at = 3.2 + last + 1
            run = self.run_game(folder, [
                (2.0, "tap MainPanel/m_shopBtn"),
                (3.0, "dump before"),
                *swipes,
                (at, f"drag {left} {y} {right} {y} 0.3"),
                (at + 0.7, "dump previous"),
                (at + 0.8, f"drag {left} {y} {left + 0.1 * pages[2]} {y} 0.2"),
                (at + 1.4, "dump short"),
                (at + 1.6, "dump unspun"),
                (at + 1.7, f"drag {px - 100} {py} {px + 100} {py} 0.4"),
                (at + 2.2, "dump spun"),
                (at + 3.2, "dump waiting"),
                (at + 5.6, "dump turning"),
            ], at + 6)

            self.assertEqual(run["before"]["ui"]["shop"]["page"], 0)
            for i in range(last + 1):
                state = run[f"next{i}"]
                page = min(i + 1, last)
                self.assertEqual(state["ui"]["shop"]["page"], page, f"swipe {i} stops at the last page")
                self.assertEqual("m_leftArrowBtn" in shown(state), page != 0)
                self.assertEqual("m_rightArrowBtn" in shown(state), page != last)
            self.assertEqual(skins(run["before"])[0]["currentUnlockableContentID"],
                             skins(run[f"next{last}"])[0]["currentUnlockableContentID"],
                             "a swipe over the skin buttons taps none of them")
            self.assertEqual(run["previous"]["ui"]["shop"]["page"], max(0, last - 1))
            self.assertEqual(run["short"]["ui"]["shop"]["page"], max(0, last - 1), "a short drag springs back")

            unspun, spun = run["unspun"]["ui"]["shop"], run["spun"]["ui"]["shop"]
            self.assertLess(turned(unspun["previewYaw"], spun["previewYaw"]), -5.0,
                            "a drag to the right turns the boat against its own turning")
            self.assertGreater(spun["autoTurnIn"], 0.0)
            waiting = run["waiting"]["ui"]["shop"]
            self.assertEqual(waiting["previewYaw"], spun["previewYaw"], "still a second after the drag")
            turning = run["turning"]["ui"]["shop"]
            self.assertGreater(turned(waiting["previewYaw"], turning["previewYaw"]), 1.0,
                               "turning by itself again after the pause")


if __name__ == "__main__":
    unittest.main(verbosity=2)
