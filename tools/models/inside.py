#!/usr/bin/env python3
"""Every land slab and rock that carries its own model keeps the model inside its box collider:
the collider is what a ship runs into, so stone standing proud of it would be sailed through.
Checks each scene and template object with both a BoxCollider and a MeshRenderer naming a mesh
file, in the object's own axes; prints one line per offender and exits 1.

    python3 tools/models/inside.py [ASSETDIR]      (default assets; a ctest runs it)
"""
import glob
import json
import os
import re
import struct
import sys

SLACK = 0.02  # metres, for rounding and the jitter of a boulder's corners


def load(path):
    text = re.sub(r"^\s*//.*$", "", open(path).read(), flags=re.M)
    return json.loads(text)


def bounds(path):
    data = open(path, "rb").read()
    count = struct.unpack_from("<I", data, 4)[0]
    pts = [struct.unpack_from("<3f", data, 12 + 28 * i) for i in range(count)]
    return [min(p[k] for p in pts) for k in range(3)], [max(p[k] for p in pts) for k in range(3)]


def objects(node, where):
    for i, child in enumerate(node.get("objects", []) + node.get("children", [])):
        name = f"{where}/{child.get('name', i)}"
        yield name, child
        yield from objects(child, name)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    faults = []
    files = sorted(glob.glob(os.path.join(assets, "scenes", "*.json")) + glob.glob(os.path.join(assets, "templates", "*.json")))
    for path in files:
        label = os.path.relpath(path, assets)
        for name, obj in objects(load(path), ""):
            comps = obj.get("components", [])
            box = next((c for c in comps if c.get("type") == "BoxCollider"), None)
            mesh = next((c.get("mesh", "") for c in comps if c.get("type") == "MeshRenderer"), "")
            if box is None or not mesh.endswith(".mesh"):
                continue
            scale = obj.get("scale", [1, 1, 1])
            size, centre = box.get("size", [1, 1, 1]), box.get("center", [0, 0, 0])
            lo, hi = bounds(os.path.join(assets, mesh))
            for k, axis in enumerate("xyz"):
                slack = SLACK / abs(scale[k])
                if lo[k] < centre[k] - size[k] / 2 - slack or hi[k] > centre[k] + size[k] / 2 + slack:
                    faults.append(f"{label}: {name[1:]}: {mesh}: {axis}: the model spans {lo[k]:.4g} to {hi[k]:.4g}, "
                                  f"outside its collider's {centre[k] - size[k] / 2:.4g} to {centre[k] + size[k] / 2:.4g}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
