#!/usr/bin/env python3
"""End-to-end indicator pool, headless: several Home -> Play cycles (the game panel's home button and the
back key in turn) each give the level's indicators back. No level runs out of indicators, and no counter
of a level that is gone stays on screen over the menu."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import flows  # noqa: E402  (the shared save writer and script runner)

flows.use_game_from_argv()
# More cycles than the pool has elements (8; a level takes three: two counters and the home icon).
CYCLES = 10
HOME_WAYS = ["tap GamePanel/m_homeBtn", "back"]


def indicator_labels(state):
    return [e.get("text") for e in state["ui"]["elements"] if e["path"].startswith("GameIndicators/")]


class IndicatorPool(unittest.TestCase):
    def test_home_and_play_again_and_again_never_runs_the_pool_dry(self):
        with tempfile.TemporaryDirectory() as folder:
            flows.write_save(folder, flows.OFFER_MADE)
            lines, at = [], 2.5
            for cycle in range(CYCLES):
                lines += [(at, flows.START), (at + 2, f"dump play{cycle}"),
                          (at + 3, HOME_WAYS[cycle % len(HOME_WAYS)]), (at + 6, f"dump menu{cycle}")]
                at += 7
            run = flows.Run(folder, lines, at)
            self.assertEqual([line for line in run.log.splitlines() if "indicator pool is empty" in line], [])
            first = indicator_labels(run["play0"])
            self.assertIn("<color=#FFFFFFFF>0</color> / 10", first, "the boat's counter is up in play")
            for cycle in range(CYCLES):
                play, menu = run[f"play{cycle}"], run[f"menu{cycle}"]
                self.assertEqual(play["ui"]["currentPanel"], "GamePanel", play["ui"])
                self.assertEqual(menu["ui"]["currentPanel"], "MainPanel", menu["ui"])
                self.assertEqual(indicator_labels(play), first, f"level {cycle} shows only its own counters")
                self.assertEqual(indicator_labels(menu), [], f"stale labels over the menu after level {cycle}")


if __name__ == "__main__":
    unittest.main()
