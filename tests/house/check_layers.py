#!/usr/bin/env python3
"""Reads the #include lines under src/ and fails on one that runs back up the layers.

The engine (src/platform) never includes the game (src/game). Inside the game, a module may include
only modules of a lower layer; a call that has to go upward goes through an interface that the
lower module owns (most in game/core) and the upper one implements. Each game module's CMake
target also links exactly the modules it includes, so the build and this list agree.

  check_layers.py [SRC_DIR]           check; print each problem as file:line: problem
  check_layers.py [SRC_DIR] --graph   print the folder-level import graph ("hud -> ship")
"""
import os
import re
import sys

# The game's layers, lowest first. A module may include any module of a lower layer, none of its
# own layer but itself, none above.
GAME_LAYERS = [
    ["core"],
    ["ship", "setpieces", "ads"],
    ["hud"],
    ["camera"],
    ["level"],
    ["frontend"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LINK = re.compile(r"target_link_libraries\(\s*hp_(\w+)(.*?)\)", re.S)
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".inl")


def rank():
    return {m: i for i, layer in enumerate(GAME_LAYERS) for m in layer}


def module_of(path_parts):
    """('game', 'hud') for game/hud/..., ('game', '') for game/X.cpp, ('', '') for anything else."""
    if len(path_parts) >= 3 and path_parts[0] in ("game", "platform"):
        return path_parts[0], path_parts[1]
    if len(path_parts) == 2 and path_parts[0] == "game":
        return "game", ""
    return "", ""


def folder_of(rel):
    """The folder a source file of src/ counts under in the graph; main.cpp stands for itself."""
    parts = rel.split(os.sep)
    layer, mod = module_of(parts)
    if not layer:
        return os.path.splitext(parts[-1])[0] if len(parts) == 1 else parts[0]
    return f"{layer}/{mod}" if mod else layer


def includes(src):
    """(file, line number, including module, included module) for every quoted include."""
    for d, _, files in sorted(os.walk(src)):
        for f in sorted(files):
            if not f.endswith(SOURCE):
                continue
            path = os.path.join(d, f)
            rel = os.path.relpath(path, src)
            here = module_of(rel.split(os.sep))
            with open(path, encoding="utf-8", errors="replace") as text:
                for n, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if m:
                        yield rel, n, here, module_of(m.group(1).split("/")), m.group(1)


def targets(src):
    """(folder of the including file, folder of the included file) for every layered include."""
    for rel, _, _, (to_layer, to_mod), _ in includes(src):
        if to_layer:
            yield folder_of(rel), f"{to_layer}/{to_mod}" if to_mod else to_layer


def check(src):
    problems = []
    ranks = rank()
    used = {}  # game module -> modules it includes, as CMake target names
    for rel, n, (layer, mod), (to_layer, to_mod), name in includes(src):
        where = f"src/{rel}:{n}"
        if not to_layer:
            if "/" in name:
                problems.append(f"{where}: \"{name}\" does not name its layer (platform/ or game/)")
            continue
        if layer == "platform" and to_layer == "game":
            problems.append(f"{where}: the engine includes the game (\"{name}\")")
            continue
        if layer != "game" or not mod:
            continue
        if mod not in ranks:
            problems.append(f"{where}: game/{mod} is in no layer of check_layers.py")
            continue
        if to_layer == "game":
            if not to_mod:
                problems.append(f"{where}: a module includes the game's root (\"{name}\")")
                continue
            if to_mod not in ranks:
                problems.append(f"{where}: game/{to_mod} is in no layer of check_layers.py")
                continue
            if to_mod != mod and ranks[to_mod] >= ranks[mod]:
                how = "a higher" if ranks[to_mod] > ranks[mod] else "the same"
                problems.append(f"{where}: game/{mod} includes \"{name}\" from {how} layer "
                                f"(call it through an interface that game/{mod} or below owns)")
        if to_mod != mod:
            used.setdefault(mod, set()).add(to_mod)

    for mod in ranks:
        cmake = os.path.join(src, "game", mod, "CMakeLists.txt")
        if not os.path.exists(cmake):
            continue
        with open(cmake, encoding="utf-8") as text:
            body = re.sub(r"#.*", "", text.read())
        linked = set()
        for target, args in LINK.findall(body):
            if target == mod:
                linked |= set(re.findall(r"\bhp_(\w+)", args))
        includes_ = used.get(mod, set())
        for missing in sorted(includes_ - linked):
            problems.append(f"src/game/{mod}/CMakeLists.txt: hp_{mod} includes {missing} but does not link hp_{missing}")
        for extra in sorted(linked - includes_):
            problems.append(f"src/game/{mod}/CMakeLists.txt: hp_{mod} links hp_{extra} but includes nothing of it")
    return problems


def graph(src):
    return sorted({(a, b) for a, b in targets(src) if a != b})


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    src = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
    if "--graph" in argv:
        for a, b in graph(src):
            print(f"{a} -> {b}")
        return 0
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} problem(s)")
        return 1
    print("check_layers: the includes of src/ follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
