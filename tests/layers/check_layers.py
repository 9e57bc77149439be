#!/usr/bin/env python3
"""Checks the include graphs of the engine and of the game against their layers.

    check_layers.py SOURCE_ROOT      # prints every include that breaks a rule; exit 1 if any does
    check_layers.py --self-test      # runs the checker on small made-up trees

Rules, on every `#include "..."` and `#include <...>`:
  - an engine folder includes only engine folders of a lower layer (LAYERS below), a game folder only
    game folders of a lower layer (GAME_LAYERS), and neither tree's folder graph has a cycle;
  - an engine folder's private headers (under `detail/`, or named `*Private.h`) are included only from
    that folder's sources and from its tests (tests/engine/<folder>/), never from a public header;
  - a public engine header includes no SDL, OpenGL, glad or Bullet header, and nothing in game/ includes
    one (nor an emscripten header): only the engine's back ends see those libraries;
  - nothing in engine/ includes game/.
Files at the top of a tree (game/main.cpp) and tests, tools and benches may include any folder.
"""

import os
import re
import sys
import tempfile
import unittest
from dataclasses import dataclass, field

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

# The game's folders, lowest first, with the same rule. fx, cameras and input each build on gameplay and
# none of them reads another; should one ever need to, it moves up a layer.
GAME_LAYERS = [
    ["data"],
    ["app"],
    ["art"],
    ["gameplay"],
    ["fx", "cameras", "input"],
    ["ui"],
    ["screens"],
    ["scenes"],
    ["devtools"],
]

# Includes allowed to point up the game's layers for a while, each as (including file, included header),
# with the reason beside it; none today. They are printed on every run but do not fail it; an entry
# whose include is gone is printed as stale, so that a mended one is taken off and cannot come back.
KNOWN_UPWARD_INCLUDES: set = set()


TREES = {"engine": LAYERS, "game": GAME_LAYERS}
RANKS = {top: {folder: rank for rank, folders in enumerate(layers) for folder in folders}
         for top, layers in TREES.items()}
LAYERS_NAME = {"engine": "LAYERS", "game": "GAME_LAYERS"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
THIRD_PARTY_BACK_ENDS = re.compile(
    r"^(SDL2?/|SDL[_.]|GL/|GLES\d*/|glad/|bullet/|btBullet|BulletCollision/|BulletDynamics/|LinearMath/)")
EMSCRIPTEN = re.compile(r"^emscripten(/|\.h)")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
SCANNED_ROOTS = ("engine", "game", "tools", "bench", "tests")


@dataclass
class Findings:
    problems: list = field(default_factory=list)  # broken rules: the run fails
    tolerated: list = field(default_factory=list)  # known upward includes: printed only
    stale: list = field(default_factory=list)  # allow-list entries that match no include


def is_private(path):
    """True for a header that only its own folder may include."""
    parts = path.split("/")
    return "detail" in parts[:-1] or parts[-1].endswith("Private.h")


def tree_folder(path):
    """(tree, folder) of `engine/<folder>/...` or `game/<folder>/...`, else (tree or None, None)."""
    parts = path.split("/")
    if parts[0] not in TREES:
        return None, None
    return parts[0], (parts[1] if len(parts) > 2 else None)


def engine_folder(path):
    """The engine folder of `engine/<folder>/...`, else None."""
    tree, folder = tree_folder(path)
    return folder if tree == "engine" else None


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


def angle_problem(path, target):
    """What is wrong with `#include <target>` in `path`, or None."""
    tree, _ = tree_folder(path)
    if tree == "engine" and path.endswith((".h", ".hpp")) and not is_private(path) \
            and THIRD_PARTY_BACK_ENDS.match(target):
        return ("a public engine header includes a back-end library header; "
                "move it into the .cpp or a detail/ header")
    if tree == "game" and (THIRD_PARTY_BACK_ENDS.match(target) or EMSCRIPTEN.match(target)):
        return "the game includes a back-end library header; reach it through an engine header"
    return None


def private_problem(path, target):
    """What is wrong with including the engine header `target` from `path` for its privacy, or None."""
    target_folder = engine_folder(target)
    if target_folder is None or not is_private(target):
        return None
    if owning_folder(path) != target_folder:
        return f"a private header of engine/{target_folder}/ is included from outside it"
    if path.endswith((".h", ".hpp")) and not is_private(path):
        return "a public header includes a private one, which makes it public"
    return None


def layer_problem(tree, source_folder, target_folder):
    """What is wrong with folder `source_folder` of `tree` including `target_folder`, or None."""
    rank = RANKS[tree]
    if source_folder not in rank or target_folder not in rank:
        unknown = source_folder if source_folder not in rank else target_folder
        return (f"{tree}/{unknown}/ has no place in the layer order "
                f"(add it to {LAYERS_NAME[tree]} in tests/layers/check_layers.py)")
    if rank[target_folder] > rank[source_folder]:
        return f"{source_folder} includes {target_folder}, a higher layer"
    if rank[target_folder] == rank[source_folder]:
        return f"{source_folder} includes {target_folder}, a folder of the same layer"
    return None


def check(root, allowed=frozenset()):
    """Every broken rule under `root`, one message each; the includes of `allowed` (pairs of including
    file and included header) that break only the layer order are tolerated instead."""
    findings = Findings()
    edges = {tree: {} for tree in TREES}
    witness = {}
    seen_allowed = set()
    for path, number, target, angle in includes_of(root):
        where = f"{path}:{number}: #include {'<' if angle else chr(34)}{target}{'>' if angle else chr(34)}"
        if angle:
            problem = angle_problem(path, target)
            if problem:
                findings.problems.append(f"{where}: {problem}")
            continue
        source_tree, source_folder = tree_folder(path)
        target_tree, target_folder = tree_folder(target)
        if source_tree == "engine" and target_tree == "game":
            findings.problems.append(f"{where}: the engine includes the game")
            continue
        problem = private_problem(path, target)
        if problem:
            findings.problems.append(f"{where}: {problem}")
        if source_folder is None or target_folder is None or source_tree != target_tree \
                or source_folder == target_folder:
            continue
        problem = layer_problem(source_tree, source_folder, target_folder)
        if problem and (path, target) in allowed:
            seen_allowed.add((path, target))
            findings.tolerated.append(f"{where}: {problem} (known, allowed until it is mended)")
            continue
        edges[source_tree].setdefault(source_folder, set()).add(target_folder)
        witness.setdefault((source_tree, source_folder, target_folder), where)
        if problem:
            findings.problems.append(f"{where}: {problem}")
    for tree in TREES:
        cycle = find_cycle(edges[tree])
        if cycle:
            links = [witness[(tree, a, b)] for a, b in zip(cycle, cycle[1:])]
            findings.problems.append(f"{tree} folders include each other in a cycle " + " -> ".join(cycle)
                                     + ":\n    " + "\n    ".join(links))
    findings.stale = [f"{path}: #include \"{target}\" is allowed but no longer there; remove it from "
                      "KNOWN_UPWARD_INCLUDES" for path, target in sorted(set(allowed) - seen_allowed)]
    return findings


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
         ["engine/net/", "no place in the layer order", "LAYERS"]),
        # The game's folders.
        ("the game's downward includes are fine",
         {"game/app/A.h": '#include "game/data/D.h"\n#include "engine/core/A.h"\n#include <string>\n',
          "game/gameplay/G.cpp": '#include "game/app/A.h"\n#include "game/art/Art.h"\n',
          "game/fx/F.cpp": '#include "game/gameplay/G.h"\n', "game/input/I.h": '#include "game/app/A.h"\n',
          "game/ui/U.cpp": '#include "game/fx/F.h"\n#include "game/cameras/C.h"\n',
          "game/screens/S.cpp": '#include "game/ui/U.h"\n#include "game/input/I.h"\n',
          "game/scenes/Sc.cpp": '#include "game/screens/S.h"\n',
          "game/devtools/D.cpp": '#include "game/scenes/Sc.h"\n',
          "game/main.cpp": '#include "game/devtools/D.h"\n#include "game/data/D.h"\n',
          "tests/game/data/D_test.cpp": '#include "game/screens/S.h"\n',
          "tools/T.cpp": '#include "game/devtools/D.h"\n'}, None),
        ("the game's upward include",
         {"game/data/D.cpp": '#include "game/data/D.h"\n#include "game/app/A.h"\n'},
         ["game/data/D.cpp:2", "data includes app, a higher layer"]),
        ("an upward include two layers up", {"game/gameplay/G.h": '#include "game/screens/S.h"\n'},
         ["game/gameplay/G.h:1", "gameplay includes screens, a higher layer"]),
        ("the game's sideways include", {"game/fx/F.cpp": '#include "game/cameras/C.h"\n'},
         ["game/fx/F.cpp:1", "fx includes cameras, a folder of the same layer"]),
        ("the game's unknown folder", {"game/net/N.cpp": '#include "game/app/A.h"\n'},
         ["game/net/", "no place in the layer order", "GAME_LAYERS"]),
        ("SDL in the game", {"game/input/I.cpp": "#include <SDL2/SDL.h>\n"},
         ["game/input/I.cpp:1", "the game includes a back-end library header"]),
        ("GL in the game", {"game/art/A.cpp": "#include <GL/gl.h>\n"}, ["game/art/A.cpp:1", "back-end"]),
        ("Bullet in the game", {"game/gameplay/B.h": "#include <btBulletDynamicsCommon.h>\n"},
         ["game/gameplay/B.h:1", "back-end"]),
        ("emscripten in the game", {"game/main.cpp": "#include <emscripten/html5.h>\n"},
         ["game/main.cpp:1", "back-end"]),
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
                problems = check(root).problems
                if words is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    for word in words:
                        self.assertIn(word, problems[0])

    def test_cycle_between_unranked_folders_names_each_include(self):
        for tree in TREES:
            with self.subTest(tree), tempfile.TemporaryDirectory() as root:
                self.write_tree(root, {f"{tree}/alpha/A.cpp": f'#include "{tree}/beta/B.h"\n',
                                       f"{tree}/beta/B.h": f'#include "{tree}/alpha/A.h"\n'})
                cycle = [p for p in check(root).problems if "cycle" in p]
                self.assertEqual(len(cycle), 1)
                self.assertIn(f"{tree} folders include each other in a cycle alpha -> beta -> alpha",
                              cycle[0])
                self.assertIn(f"{tree}/alpha/A.cpp:1", cycle[0])
                self.assertIn(f"{tree}/beta/B.h:1", cycle[0])

    def test_allowed_upward_includes_are_reported_but_pass_and_allow_nothing_else(self):
        with tempfile.TemporaryDirectory() as root:
            # app <-> ui would be a cycle too: an allowed include is kept out of the graph.
            self.write_tree(root, {"game/app/A.cpp": '#include "game/ui/U.h"\n#include "game/screens/S.h"\n'
                                                     '#include <SDL2/SDL.h>\n',
                                   "game/ui/U.h": '#include "game/app/A.h"\n'})
            allowed = {("game/app/A.cpp", "game/ui/U.h"), ("game/app/A.cpp", "SDL2/SDL.h"),
                       ("game/data/Gone.cpp", "game/app/A.h")}
            findings = check(root, allowed)
            self.assertEqual(len(findings.tolerated), 1, findings.tolerated)
            self.assertIn("game/app/A.cpp:1", findings.tolerated[0])
            self.assertIn("app includes ui, a higher layer", findings.tolerated[0])
            # The same file's other upward include and its back-end header still fail.
            self.assertEqual(len(findings.problems), 2, findings.problems)
            self.assertIn("game/app/A.cpp:2", findings.problems[0])
            self.assertIn("app includes screens", findings.problems[0])
            self.assertIn("game/app/A.cpp:3", findings.problems[1])
            # Entries that match no include are named, the SDL one included: only layer breaks are allowed.
            self.assertEqual(len(findings.stale), 2, findings.stale)
            self.assertIn('game/app/A.cpp: #include "SDL2/SDL.h"', findings.stale[0])
            self.assertIn("game/data/Gone.cpp", findings.stale[1])


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        unittest.main(argv=[argv[0]], verbosity=2)
        return 0
    if len(argv) != 2 or not os.path.isdir(os.path.join(argv[1], "engine")):
        print("usage: check_layers.py SOURCE_ROOT (the folder holding engine/) | --self-test", file=sys.stderr)
        return 2
    findings = check(argv[1], KNOWN_UPWARD_INCLUDES)
    for tolerated in findings.tolerated:
        print(tolerated)
    for stale in findings.stale:
        print(stale)
    for problem in findings.problems:
        print(problem)
    if findings.problems:
        print(f"{len(findings.problems)} include(s) break the layers", file=sys.stderr)
        return 1
    for tree, layers in TREES.items():
        order = " < ".join(", ".join(folders) for folders in layers)
        print(f"{tree} layers: every include follows the order {order}")
    if findings.tolerated:
        print(f"{len(findings.tolerated)} known upward include(s) allowed until they are mended "
              "(KNOWN_UPWARD_INCLUDES)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
