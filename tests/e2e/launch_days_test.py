#!/usr/bin/env python3
"""End-to-end launch bookkeeping, headless: two runs on one data folder, each launched at a given UTC time
(--now), count launches on consecutive days through the save file. The next calendar day adds one, two
or more days later start again at one, the same day leaves the count."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import flows  # noqa: E402  (the shared save writer and reader)

flows.use_game_from_argv()
DAY = 86400
MARCH_9_NOON = 1741521600  # 2025-03-09 12:00:00 UTC
DEC_31_NOON = 1767182400  # 2025-12-31 12:00:00 UTC


def launch(folder, now):
    result = subprocess.run([flows.GAME, "--headless", "--data-dir", folder, "--now", str(now), "--seconds", "1"],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError(f"exit {result.returncode}: {result.stderr}")
    return flows.read_save(folder)


class LaunchDays(unittest.TestCase):
    def test_consecutive_days_across_two_launches(self):
        # (first launch, second launch, count after the second). The save's stamps lie a day before the
        # first launch, which therefore takes the count from 4 to 5.
        cases = [
            ("next day", MARCH_9_NOON, MARCH_9_NOON + DAY, 6),
            ("next day, just past midnight", MARCH_9_NOON + 11 * 3600, MARCH_9_NOON + 12 * 3600 + 60, 6),
            ("same day", MARCH_9_NOON - 11 * 3600, MARCH_9_NOON + 11 * 3600, 5),
            ("two days later", MARCH_9_NOON, MARCH_9_NOON + 2 * DAY, 1),
            ("31 December to 1 January", DEC_31_NOON, DEC_31_NOON + DAY, 5),
        ]
        for name, first, second, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                flows.write_save(folder, {**flows.OFFER_MADE, "consecutiveDaysLaunches": 4,
                                          "firstApplicationLaunchTime": first - 30 * DAY,
                                          "lastApplicationLaunchTime": first - DAY,
                                          "lastApplicationQuitTime": first - DAY})
                record = launch(folder, first)
                self.assertEqual(record["consecutiveDaysLaunches"], 5)
                self.assertEqual(record["lastApplicationLaunchTime"], first, "the launch is stamped")
                record = launch(folder, second)
                self.assertEqual(record["consecutiveDaysLaunches"], expected)
                self.assertEqual(record["lastApplicationLaunchTime"], second)


if __name__ == "__main__":
    unittest.main()
