#!/usr/bin/env python3
"""End-to-end checks of what the program refuses, or keeps quiet about, as it starts: something that is
not a file where the saved data belongs stops the start with a message and is left as it was; whatever
lies where a save writes its temporary file is replaced, never written through; a window with no display
is refused with the ways to run without one; the sound library's own complaints about a missing sound
card stay out of the output."""

import os
import stat
import tempfile
import unittest

import flows

flows.use_game_from_argv()

# The code of a data folder that cannot be used (as when it cannot be made).
DATA_FOLDER_REFUSED = 2
RUN_FAILED = 1
# The GL driver keeps allocations for the process's life: no leak check in sanitizer builds.
WINDOW_ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", ASAN_OPTIONS="detect_leaks=0")


def pipe(path):
    os.mkfifo(path)


def folder(path):
    os.mkdir(path)


def loop(path):
    os.symlink(os.path.basename(path), path)


def headless(data, *args, env=None):
    # A pipe in the data folder used to hang the start for good: the time limit turns that into a failure.
    return flows.run_logged([flows.GAME, "--headless", "--seconds", "1", "--data-dir", data, *args], timeout=60,
                            env=env)


class DataFolder(unittest.TestCase):
    def test_something_that_is_not_a_file_where_the_data_belongs_stops_the_start(self):
        cases = [
            ("product.sav", pipe, [], "is a named pipe, not a regular file"),
            ("product.sav", folder, [], "is a folder, not a regular file"),
            ("product.sav", loop, [], "is a link that cannot be followed"),
            ("prefs.json", pipe, [], "is a named pipe, not a regular file"),
            ("sandbox-store.json", pipe, ["--store", "sandbox"], "is a named pipe, not a regular file"),
        ]
        for name, plant, args, why in cases:
            with self.subTest(name=name, kind=plant.__name__), tempfile.TemporaryDirectory() as data:
                path = os.path.join(data, name)
                plant(path)
                kind = stat.S_IFMT(os.lstat(path).st_mode)
                result = headless(data, *args)
                self.assertEqual(result.returncode, DATA_FOLDER_REFUSED, result.stderr)
                self.assertIn(f"{path} {why}", result.stderr)
                self.assertIn("Move it out of the way", result.stderr)
                # Neither moved aside as damaged nor replaced by a save: the folder is as it was.
                self.assertEqual(os.listdir(data), [name])
                self.assertEqual(stat.S_IFMT(os.lstat(path).st_mode), kind)

    def test_what_lies_where_a_save_writes_its_temporary_file_is_replaced_not_written_through(self):
        cases = [("product.sav.tmp", "link"), ("prefs.json.tmp", "link"),
                 ("product.sav.tmp", "pipe"), ("prefs.json.tmp", "pipe")]
        for name, kind in cases:
            with self.subTest(name=name, kind=kind), tempfile.TemporaryDirectory() as data, \
                    tempfile.TemporaryDirectory() as elsewhere:
                victim = os.path.join(elsewhere, "victim.txt")
                with open(victim, "w") as handle:
                    handle.write("keep me")
                planted = os.path.join(data, name)
                if kind == "link":
                    os.symlink(victim, planted)
                else:
                    os.mkfifo(planted)
                result = headless(data)  # quitting saves both files
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(victim) as handle:
                    self.assertEqual(handle.read(), "keep me")
                for saved in ("product.sav", "prefs.json"):
                    self.assertTrue(stat.S_ISREG(os.lstat(os.path.join(data, saved)).st_mode), saved)
                self.assertFalse(os.path.lexists(planted))


class Window(unittest.TestCase):
    def test_without_a_display_the_window_is_refused_with_the_ways_to_run_without_one(self):
        env = {key: value for key, value in WINDOW_ENV.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        with tempfile.TemporaryDirectory() as data:
            # It used to run unseen, through the offscreen driver, until the time ran out.
            result = flows.run_logged([flows.GAME, "--seconds", "5", "--data-dir", data], timeout=60, env=env)
            self.assertEqual(result.returncode, RUN_FAILED, result.stderr)
            self.assertIn("there is no display", result.stderr)
            self.assertIn("--headless", result.stderr)
            self.assertIn("SDL_VIDEODRIVER=offscreen", result.stderr)
            self.assertEqual(os.listdir(data), [], "the game started")

    def test_a_missing_sound_card_is_told_by_the_game_alone(self):
        # Through ALSA, which prints lines of its own errors when there is no card (and nothing when there is).
        env = dict(WINDOW_ENV, SDL_AUDIODRIVER="alsa")
        with tempfile.TemporaryDirectory() as data:
            result = flows.run_logged([flows.GAME, "--seconds", "1", "--data-dir", data], timeout=120, env=env)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertNotIn("ALSA lib", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
