#!/usr/bin/env python3
"""End-to-end: a won level is on disk before the program ends. The autoplay bot wins level 0 in a
headless run with no end in sight; once the game has sat on the win panel for a while (a state dump at
130 s of game time, when the level is long won) the process is killed with SIGKILL, as a power loss or
the out-of-memory killer would, so no quit-time save can happen, and the save file must still hold the
won level."""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import flows

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/game/orvane"
HEADER = bytes.fromhex("0001000000FFFFFFFF01000000000000000601000000")
WALL_CLOCK_LIMIT_SECONDS = 480
# Level 0 is won well before this (the bot needs about 100 s); the request is due a second after the win.
END_SCREEN_SECONDS = 130


def read_save(path):
    """The saved record of a product.sav, or None while there is none (or it is being replaced)."""
    try:
        with open(path, "rb") as handle:
            data = handle.read()
    except FileNotFoundError:
        return None
    if not data.startswith(HEADER):
        raise AssertionError(f"unexpected save header: {data[:len(HEADER)].hex()}")
    position, length, shift = len(HEADER), 0, 0
    while True:
        byte = data[position]
        position += 1
        length |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            break
    if data[position + length:] != b"\x0b":
        raise AssertionError("the save file does not end where its length says")
    return json.loads(data[position:position + length].decode())


class LevelEndSave(unittest.TestCase):
    def test_a_won_level_survives_a_kill_on_the_end_screen(self):
        with tempfile.TemporaryDirectory() as folder:
            save = os.path.join(folder, "product.sav")
            marker = os.path.join(folder, "end_screen.json")
            script = os.path.join(folder, "script.txt")
            with open(script, "w") as handle:
                handle.write(f"at {END_SCREEN_SECONDS} dump {marker}\n")
            # A file, not a pipe: a long run could fill a pipe nobody reads and stall the game.
            log = open(os.path.join(folder, "stderr.txt"), "w+")
            # Far more game time than the win needs: only the kill ends this run.
            process = subprocess.Popen([GAME, "--headless", "--autoplay", "--seconds", "100000", "--script", script,
                                        "--data-dir", folder],
                                       stdout=subprocess.DEVNULL, stderr=log)
            try:
                deadline = time.monotonic() + WALL_CLOCK_LIMIT_SECONDS
                state = None
                while state is None and time.monotonic() < deadline and process.poll() is None:
                    time.sleep(0.02)
                    try:
                        with open(marker) as handle:
                            state = json.load(handle)
                    except (FileNotFoundError, json.JSONDecodeError):
                        pass  # not there yet, or still being written
                if process.poll() is not None:
                    log.seek(0)
                    self.fail(f"the game ended by itself (exit {process.returncode}): {log.read()}")
                process.send_signal(signal.SIGKILL)
                process.wait(timeout=30)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
                log.seek(0)
                flows.show_log(process.args, log.read())
                log.close()
            self.assertIsNotNone(state, "the game never reached the end screen's dump")
            # Won: the win panel waits for a collect over the won level.
            self.assertEqual(state["game"]["state"], "EndGame", state["game"])
            self.assertEqual(state["ui"]["currentPanel"], "WinPanel", state["ui"])
            self.assertEqual(process.returncode, -signal.SIGKILL)
            record = read_save(save)
            self.assertIsNotNone(record, "no save file after the win")
            self.assertEqual(record.get("levelProgression"), 1, record)
            self.assertEqual(record.get("totalLevelDoneCount"), 1, record)


if __name__ == "__main__":
    unittest.main(verbosity=2)
