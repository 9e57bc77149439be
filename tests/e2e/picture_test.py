#!/usr/bin/env python3
"""End-to-end checks of the pictures the game program draws headless: --screenshot writes a PNG of
the asked --size that shows a scene (not one flat colour) with the player's boat where the camera
projects it, and a wrong --size is refused."""

import json
import os
import sys
import tempfile
import unittest

import flows

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/game/orvane"


def run(*args):
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return flows.run_logged([GAME, *args], timeout=240, env=env)


def read_png(path):
    """Width, height and rows of RGBA bytes (top row first) of the game's 8-bit RGBA screenshot."""
    width, height, channels, rows = flows.read_png(path)
    assert channels == 4, f"expected RGBA, got {channels} channels"
    return width, height, rows


def pixel(rows, x, y):
    row = rows[y]
    return tuple(row[x * 4:x * 4 + 3])


class Picture(unittest.TestCase):
    def test_screenshot_shows_the_scene_and_the_player_boat(self):
        with tempfile.TemporaryDirectory() as folder:
            picture = os.path.join(folder, "out.png")
            dump = os.path.join(folder, "state.json")
            result = run("--headless", "--autoplay", "--seconds", "8", "--size", "540x960", "--data-dir", folder,
                         "--screenshot", picture, "--dump-state", dump)
            if "No picture will be drawn" in result.stderr:
                self.skipTest("no GL context on this machine")
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(dump) as handle:
                state = json.load(handle)
            width, height, rows = read_png(picture)
            self.assertEqual((width, height), (540, 960))
            colours = {pixel(rows, x, y) for y in range(0, height, 4) for x in range(0, width, 4)}
            self.assertGreater(len(colours), 50)

            # The boat's screen point (origin bottom left) against the water a little way off.
            bx, by = state["game"]["level"]["playerBoatScreen"]
            x, y = int(bx), height - 1 - int(by)
            self.assertTrue(0 <= x < width and 0 <= y < height, (bx, by))
            boat = pixel(rows, x, y)
            # Water is blue-green; a sample far enough away from the boat to be open water.
            far = [pixel(rows, min(max(x + dx, 0), width - 1), min(max(y + dy, 0), height - 1))
                   for dx, dy in ((-150, 0), (150, 0), (0, 200), (0, -200))]
            water = max(set(far), key=far.count) if len(set(far)) < len(far) else far[0]
            for dx, dy in ((0, 0), (2, 0), (-2, 0), (0, 2), (0, -2)):
                near = pixel(rows, x + dx, y + dy)
                self.assertGreater(sum(abs(a - b) for a, b in zip(near, water)), 40,
                                   f"boat pixel {near} at ({x + dx}, {y + dy}) looks like water {water}")
            self.assertNotEqual(boat, water)

    def test_the_first_frames_show_the_logo_and_a_loading_mark(self):
        # Before the main scene is up, the launch shows the game's logo over its cover, never a bare sky.
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "script.txt")
            early = os.path.join(folder, "early.json")
            with open(script, "w") as handle:
                handle.write(f"at 0.1 dump {early}\nat 2.5 quit\n")
            result = run("--headless", "--script", script, "--data-dir", folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(early) as handle:
                state = json.load(handle)
            self.assertEqual(state["scene"], "InitScene")
            shown = {element["path"]: element.get("text") for element in state["ui"]["elements"]}
            self.assertEqual(shown.get("LaunchCover/Logo/Title"), "ORVANE")
            self.assertIn("LaunchCover/Loading/Spinner/Glyph", shown)
            self.assertEqual(shown.get("LaunchCover/Loading/Label"), "LOADING")

    def test_without_gl_the_run_completes_and_the_missing_picture_is_an_error(self):
        with tempfile.TemporaryDirectory() as folder:
            picture = os.path.join(folder, "out.png")
            env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver")
            result = flows.run_logged([GAME, "--headless", "--seconds", "1", "--data-dir", folder,
                                       "--screenshot", picture], env=env)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("No picture will be drawn", result.stderr)
            self.assertIn("Cannot write the screenshot", result.stderr)
            self.assertFalse(os.path.exists(picture))
            # The game itself ran and quit as a player would: the save file is there.
            self.assertTrue(os.path.exists(os.path.join(folder, "product.sav")))

    def test_size_must_be_width_by_height(self):
        for wrong in ("540", "0x960", "abcxdef", "540x960x1", "-540x960"):
            with self.subTest(size=wrong), tempfile.TemporaryDirectory() as folder:
                result = run("--headless", "--seconds", "1", "--data-dir", folder, "--size", wrong)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("--size", result.stderr)

    def test_size_sets_the_picture_and_a_script_can_take_one_midway(self):
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "script.txt")
            early = os.path.join(folder, "early.png")
            with open(script, "w") as handle:
                handle.write(f"at 0.5 screenshot {early}\nat 1 quit\n")
            last = os.path.join(folder, "last.png")
            result = run("--headless", "--script", script, "--size", "90x160", "--data-dir", folder,
                         "--screenshot", last)
            if "No picture will be drawn" in result.stderr:
                self.skipTest("no GL context on this machine")
            self.assertEqual(result.returncode, 0, result.stderr)
            for path in (early, last):
                width, height, _ = read_png(path)
                self.assertEqual((width, height), (90, 160))


if __name__ == "__main__":
    unittest.main()
