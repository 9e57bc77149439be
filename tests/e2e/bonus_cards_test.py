#!/usr/bin/env python3
"""End-to-end bonus cards, headless, as a player would: the autoplay bot wins the first level, the win
panel's collect opens the bonus cards, a card is chosen, turned over, zoomed and taken, the other two are
offered through their own buttons, one of them is taken too, continue goes back to the menu with the next
level, and every coin taken is in the saved record."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flows  # noqa: E402
from flows import START, Run  # noqa: E402

flows.use_game_from_argv()
# The menu's one-time offer shows at the first launch; its no-thanks button lets the level start.
NO_OFFER = "tap ItemUnlockPopup/ItemUnlockPopup_ShopType_NoThanksBtn"

# On the first win (the bot has won by then) the free multiplied collect is offered.
COLLECT = "tap WinPanel/m_FakeRVMultiplyCollectBtn"


def pressable(state):
    """Paths of the elements that take pointers and can be pressed."""
    return [element["path"] for element in state["ui"]["elements"] if element.get("interactable")]


def card_buttons(state, name):
    """Indices of the cards whose button `name` can be pressed."""
    return sorted(int(path.split("/Card")[1][0]) for path in pressable(state) if path.endswith("/" + name))


def amounts(state):
    """The coin amount each card on the table shows, by card index, and the zoomed card's under
    "zoomed" (cards showing none left out)."""
    found = {}
    for element in state["ui"]["elements"]:
        path, text = element["path"], element.get("text", "")
        if not (path.endswith("/Amount") and text.startswith("+")):
            continue
        if "/m_zoomedCardParent/" in path:
            found["zoomed"] = int(text[1:])
        elif "/Card" in path:
            found[int(path.split("/Card")[1][0])] = int(text[1:])
    return found


def coins(state):
    return state["saved"]["record"]["softCurrency"]


class BonusCards(unittest.TestCase):
    def test_a_win_leads_to_the_cards_and_every_card_taken_is_saved(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, {})  # a first launch, offer and all
            run = Run(folder, [
                (6, NO_OFFER), (7, START), (7.1, "autoplay on"),
                (100, COLLECT), (104, "dump cards"),
                (106, "tap BonusCardsPanel/Card1/m_mainCardPushBtn"), (108.5, "dump zoomed"),
                (109, "tap BonusCardsPanel/m_getBtn"), (111, "dump offered"),
                (111.2, "tap BonusCardsPanel/Card0/m_AnotherCardFreeRVBtn"), (113, "dump second"),
                (113.2, "tap BonusCardsPanel/m_getBtn"), (115, "dump taken"),
                (115.1, "tap BonusCardsPanel/m_continueBtn"), (118, "dump menu"),
            ], 119)

            cards = run["cards"]
            self.assertEqual(cards["ui"]["currentPanel"], "BonusCardsPanel", cards["ui"])
            self.assertEqual(card_buttons(cards, "m_mainCardPushBtn"), [0, 1, 2])
            before = coins(cards)

            # The chosen card opened in the middle, the other two face up; the get button waits.
            zoomed = run["zoomed"]
            self.assertTrue(any(path.endswith("/m_getBtn") for path in pressable(zoomed)), pressable(zoomed))
            shown = amounts(zoomed)
            for text in (e.get("text", "") for e in zoomed["ui"]["elements"] if e["path"].endswith("/Amount")
                         and "/Card" in e["path"]):
                self.assertRegex(text, r"^\+\d+$")
            self.assertIn("zoomed", shown, "the chosen card holds coins in this run")
            self.assertIn(0, shown, "so does the first card")

            # Taken: the coins are saved, the other two are offered through their own buttons.
            offered = run["offered"]
            self.assertEqual(coins(offered), before + shown["zoomed"])
            self.assertEqual(card_buttons(offered, "m_AnotherCardFreeRVBtn"), [0, 2])
            self.assertTrue(any(path.endswith("/m_continueBtn") for path in pressable(offered)))
            self.assertFalse(any(path.endswith("/m_getBtn") for path in pressable(offered)))

            # The second card opens without turning anything else, and is taken the same way.
            second = run["second"]
            self.assertTrue(any(path.endswith("/m_getBtn") for path in pressable(second)))
            taken = run["taken"]
            self.assertEqual(coins(taken), before + shown["zoomed"] + shown[0])
            self.assertEqual(card_buttons(taken, "m_AnotherCardFreeRVBtn"), [2])

            # Continue: the menu with the next level, and the coins stay saved.
            menu = run["menu"]
            self.assertEqual(menu["ui"]["currentPanel"], "MainPanel", menu["ui"])
            self.assertEqual(menu["game"]["state"], "InMenu")
            self.assertEqual(menu["game"]["level"]["index"], 1)
            self.assertEqual(coins(menu), before + shown["zoomed"] + shown[0])


if __name__ == "__main__":
    unittest.main()
