#!/usr/bin/env python3
"""Checks the engine's include graph against its layers.

    check_layers.py SOURCE_ROOT      # prints every include that breaks a rule; exit 1 if any does
    check_layers.py --self-test      # runs the checker on small made-up trees

Rules, on every `#include "..."` and `#include <...>`:
  - an engine folder includes only folders of a lower layer (LAYERS below), and the folders' include
    graph has no cycle;
  - a folder's private headers (under `detail/`, or named `*Private.h`) are included only from that
    folder's sources and from its tests (tests/engine/<folder>/), never from a public header;
  - a public engine header includes no SDL, OpenGL, glad or Bullet header;
  - nothing in engine/ includes game/.
"""

import os
import re
import sys
import tempfile
import unittest

# Lowest first. Folders of one layer may not include each other.
LAYERS = [
    ["math"],
    ["core"],
    ["event", "routine", "tween"],
    ["runtime"],
    ["platform"],
    ["physics", "audio", "content", "ui"],
    ["animation"],
    ["render", "screenfiles"],
    ["host"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
THIRD_PARTY_BACK_ENDS = re.compile(
    r"^(SDL2?/|SDL[_.]|GL/|GLES\d*/|glad/|bullet/|btBullet|BulletCollision/|BulletDynamics/|LinearMath/)")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
SCANNED_ROOTS = ("engine", "game", "tools", "bench", "tests")


def is_private(path):
    """True for a header that only its own folder may include."""
    parts = path.split("/")
    return "detail" in parts[:-1] or parts[-1].endswith("Private.h")


def engine_folder(path):
    """The engine folder of `engine/<folder>/...`, else None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def owning_folder(path):
    """The engine folder a file belongs to, its mirrored tests included (tests/engine/<folder>/...)."""
    if path.startswith("tests/engine/"):
        return engine_folder(path[len("tests/"):])
    return engine_folder(path)


def includes_of(root):
    """Yields (file, line number, include text, is_angle) for every include under the scanned roots."""
    for top in SCANNED_ROOTS:
        for directory, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(directory, name)
                relative = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if match:
                            yield relative, number, match.group(2), match.group(1) == "<"


def find_cycle(edges):
    """A cycle in the folder graph as a list of folders (first repeated at the end), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    """Every broken rule under `root`, one message each."""
    problems = []
    edges = {}
    witness = {}
    for path, number, target, angle in includes_of(root):
        where = f"{path}:{number}: #include {'<' if angle else chr(34)}{target}{'>' if angle else chr(34)}"
        source_folder = engine_folder(path)
        if angle:
            if source_folder and path.endswith((".h", ".hpp")) and not is_private(path) \
                    and THIRD_PARTY_BACK_ENDS.match(target):
                problems.append(f"{where}: a public engine header includes a back-end library header; "
                                "move it into the .cpp or a detail/ header")
            continue
        if source_folder and target.startswith("game/"):
            problems.append(f"{where}: the engine includes the game")
            continue
        target_folder = engine_folder(target)
        if target_folder is None:
            continue
        if is_private(target) and owning_folder(path) != target_folder:
            problems.append(f"{where}: a private header of engine/{target_folder}/ is included from outside it")
        elif is_private(target) and source_folder and path.endswith((".h", ".hpp")) and not is_private(path):
            problems.append(f"{where}: a public header includes a private one, which makes it public")
        if source_folder is None or source_folder == target_folder:
            continue
        edges.setdefault(source_folder, set()).add(target_folder)
        witness.setdefault((source_folder, target_folder), where)
        if source_folder not in RANK or target_folder not in RANK:
            unknown = source_folder if source_folder not in RANK else target_folder
            problems.append(f"{where}: engine/{unknown}/ has no place in the layer order "
                            "(add it to LAYERS in tests/layers/check_layers.py)")
        elif RANK[target_folder] > RANK[source_folder]:
            problems.append(f"{where}: {source_folder} includes {target_folder}, a higher layer")
        elif RANK[target_folder] == RANK[source_folder]:
            problems.append(f"{where}: {source_folder} includes {target_folder}, a folder of the same layer")
    cycle = find_cycle(edges)
    if cycle:
        links = [witness[(a, b)] for a, b in zip(cycle, cycle[1:])]
        problems.append("engine folders include each other in a cycle " + " -> ".join(cycle) + ":\n    "
                        + "\n    ".join(links))
    return problems


class CheckerTest(unittest.TestCase):
    """The checker on made-up trees: each case breaks one rule, or none."""

    CASES = [
        # (name, {file: content}, words the single problem must contain, or None for a clean tree)
        ("downward includes are fine",
         {"engine/core/A.h": '#include "engine/math/V.h"\n', "engine/math/V.h": "",
          "engine/host/H.cpp": '#include "engine/core/A.h"\n#include <SDL2/SDL.h>\n',
          "engine/physics/detail/W.h": "#include <btBulletDynamicsCommon.h>\n",
          "engine/physics/P.cpp": '#include "engine/physics/detail/W.h"\n',
          "tests/engine/physics/P_test.cpp": '#include "engine/physics/detail/W.h"\n',
          "game/G.cpp": '#include "engine/host/H.h"\n'}, None),
        ("upward include", {"engine/core/A.cpp": '#include "engine/runtime/Runtime.h"\n'},
         ["engine/core/A.cpp:1", "core includes runtime, a higher layer"]),
        ("sideways include", {"engine/tween/T.h": '\n#include "engine/routine/Routine.h"\n'},
         ["engine/tween/T.h:2", "same layer"]),
        ("private header from another folder",
         {"engine/render/R.cpp": '#include "engine/physics/detail/WorldState.h"\n'},
         ["engine/render/R.cpp:1", "private header of engine/physics/"]),
        ("private header from a public header",
         {"engine/physics/Body.h": '#include "engine/physics/detail/WorldState.h"\n'},
         ["engine/physics/Body.h:1", "public header includes a private one"]),
        ("private header from the game", {"game/G.cpp": '#include "engine/render/MeshPrivate.h"\n'},
         ["game/G.cpp:1", "private header of engine/render/"]),
        ("SDL in a public header", {"engine/host/Host.h": "#include <SDL2/SDL.h>\n"},
         ["engine/host/Host.h:1", "back-end library header"]),
        ("GL in a public header", {"engine/render/Gl.h": "#include <glad/gl.h>\n"},
         ["engine/render/Gl.h:1", "back-end library header"]),
        ("Bullet in a public header", {"engine/physics/Body.h": "#include <BulletCollision/X.h>\n"},
         ["engine/physics/Body.h:1", "back-end library header"]),
        ("engine includes game", {"engine/ui/U.cpp": '#include "game/ui/Panel.h"\n'},
         ["engine/ui/U.cpp:1", "engine includes the game"]),
        ("unknown folder", {"engine/net/N.cpp": '#include "engine/core/A.h"\n'},
         ["engine/net/", "no place in the layer order"]),
    ]

    def write_tree(self, root, files):
        for path, content in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(content)

    def test_each_rule(self):
        for name, files, words in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                self.write_tree(root, files)
                problems = check(root)
                if words is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    for word in words:
                        self.assertIn(word, problems[0])

    def test_cycle_between_unranked_folders_names_each_include(self):
        with tempfile.TemporaryDirectory() as root:
            self.write_tree(root, {"engine/alpha/A.cpp": '#include "engine/beta/B.h"\n',
                                   "engine/beta/B.h": '#include "engine/alpha/A.h"\n'})
            cycle = [p for p in check(root) if "cycle" in p]
            self.assertEqual(len(cycle), 1)
            self.assertIn("alpha -> beta -> alpha", cycle[0])
            self.assertIn("engine/alpha/A.cpp:1", cycle[0])
            self.assertIn("engine/beta/B.h:1", cycle[0])


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        unittest.main(argv=[argv[0]], verbosity=2)
        return 0
    if len(argv) != 2 or not os.path.isdir(os.path.join(argv[1], "engine")):
        print("usage: check_layers.py SOURCE_ROOT (the folder holding engine/) | --self-test", file=sys.stderr)
        return 2
    problems = check(argv[1])
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the engine's layers", file=sys.stderr)
        return 1
    print("engine layers: every include follows the order " + " < ".join("/".join(f) for f in LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
