#!/usr/bin/env python3
"""End-to-end exit dump, headless: the dump written at exit shows the saved record the save file holds,
also when quitting in the middle of a flow whose screen still hands over coins as the scene is torn
down (a chest just opened in the chest room)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import flows  # noqa: E402  (the shared save writer, reader and script runner)

flows.use_game_from_argv()
WON = [(2.5, flows.START), (2.6, "autoplay on")]  # the bot wins level 0 before 20 s
COLLECT = (20, "tap WinPanel/m_FakeRVMultiplyCollectBtn")


class ExitDump(unittest.TestCase):
    def test_the_dump_at_exit_holds_the_saved_record_of_the_file(self):
        # (flow, keys held at the start, script, seconds before the quit)
        cases = [
            ("in play", 0, WON, 10),
            ("on the win panel as its coins count", 0, WON + [COLLECT], 20.3),
            ("on the win panel, coins collected", 0, WON + [COLLECT], 23),
            ("on the chest room, a chest's coins counting", 3,
             WON + [COLLECT, (28.5, "tap ChestRoomPanel/Chest0")], 28.6),
            ("on the chest room, a chest's coins counted", 3,
             WON + [COLLECT, (28.5, "tap ChestRoomPanel/Chest0")], 30),
        ]
        for name, keys, lines, seconds in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                flows.write_save(folder, {"keyCount": keys, **flows.OFFER_MADE})
                run = flows.Run(folder, lines, seconds)
                saved = run["final"]["saved"]
                self.assertTrue(saved["valid"], saved)
                self.assertEqual(saved["record"], flows.read_save(folder))


if __name__ == "__main__":
    unittest.main()
