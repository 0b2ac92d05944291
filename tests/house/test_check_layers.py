#!/usr/bin/env python3
"""The layer check on small trees: each case adds one include to a tree that follows the layers
and expects the check to name the file and line (or to stay quiet)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

# A tree that follows the layers: hud above ship above core, each linking what it includes.
BASE = {
    "game/core/CMakeLists.txt": "target_link_libraries(hp_core PUBLIC hp_runtime)\n",
    "game/core/ShipHud.h": '#include "platform/runtime/Engine.h"\n',
    "game/ship/CMakeLists.txt": "target_link_libraries(hp_ship PUBLIC hp_core hp_runtime)\n",
    "game/ship/Boat.cpp": '#include "game/ship/Boat.h"\n#include "game/core/ShipHud.h"\n#include "platform/runtime/Log.h"\n',
    "game/ship/Boat.h": "",
    "game/hud/CMakeLists.txt": "target_link_libraries(hp_hud PUBLIC hp_core hp_ship)\n",
    "game/hud/Gauges.cpp": '#include "game/core/ShipHud.h"\n#include "game/ship/Boat.h"\n',
    "game/GameClasses.cpp": '#include "game/hud/Gauges.h"\n',
    "platform/runtime/Engine.h": '#include "platform/runtime/Object.h"\n',
    "main.cpp": '#include "game/GameClasses.h"\n',
}

CASES = [
    # (what, file, line added, the problem's start, or None when the tree stays clean)
    ("a clean tree", None, None, None),
    ("ship back up into hud", "game/ship/Boat.cpp", '#include "game/hud/Gauges.h"',
     "src/game/ship/Boat.cpp:4: game/ship includes \"game/hud/Gauges.h\" from a higher layer"),
    ("core up into ship", "game/core/ShipHud.h", '#include "game/ship/Boat.h"',
     "src/game/core/ShipHud.h:2: game/core includes \"game/ship/Boat.h\" from a higher layer"),
    ("sideways between modules of one layer", "game/ship/Boat.h", '#include "game/ads/Ads.h"',
     "src/game/ship/Boat.h:1: game/ship includes \"game/ads/Ads.h\" from the same layer"),
    ("the engine into the game", "platform/runtime/Engine.h", '#include "game/core/ShipHud.h"',
     "src/platform/runtime/Engine.h:2: the engine includes the game"),
    ("a module into the game's root", "game/hud/Gauges.cpp", '#include "game/GameClasses.h"',
     "src/game/hud/Gauges.cpp:3: a module includes the game's root"),
    ("an include that hides its layer", "game/hud/Gauges.cpp", '#include "ship/Boat.h"',
     "src/game/hud/Gauges.cpp:3: \"ship/Boat.h\" does not name its layer"),
    ("a downward include the target does not link", "game/hud/Gauges.cpp", '#include "platform/ui/Image.h"',
     "src/game/hud/CMakeLists.txt: hp_hud includes ui but does not link hp_ui"),
]


def write(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for what, rel, line, problem in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as d:
                src = os.path.join(d, "src")
                files = dict(BASE)
                if rel:
                    files[rel] = files.get(rel, "") + line + "\n"
                write(src, files)
                problems = check_layers.check(src)
                if problem is None:
                    self.assertEqual(problems, [])
                else:
                    # A back-up include also shows as a link the target lacks; the include comes first.
                    self.assertTrue(problems, "no problem found")
                    self.assertTrue(problems[0].startswith(problem), problems[0])

    def test_an_unused_link_is_a_problem_too(self):
        with tempfile.TemporaryDirectory() as d:
            src = os.path.join(d, "src")
            files = dict(BASE)
            files["game/hud/CMakeLists.txt"] = "target_link_libraries(hp_hud PUBLIC hp_core hp_ship hp_ads)\n"
            write(src, files)
            self.assertEqual(check_layers.check(src),
                             ["src/game/hud/CMakeLists.txt: hp_hud links hp_ads but includes nothing of it"])

    def test_the_graph_has_one_edge_per_pair_of_folders(self):
        with tempfile.TemporaryDirectory() as d:
            src = os.path.join(d, "src")
            write(src, BASE)
            self.assertEqual(check_layers.graph(src), [
                ("game", "game/hud"), ("game/core", "platform/runtime"), ("game/hud", "game/core"),
                ("game/hud", "game/ship"), ("game/ship", "game/core"), ("game/ship", "platform/runtime"),
                ("main", "game")])


if __name__ == "__main__":
    unittest.main()
