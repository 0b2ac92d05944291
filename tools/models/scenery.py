"""The small scenery placed round the levels: piers, quay lamps, trees, the channel buoys, the
airfield and the shore edges. Each sits in its template's (or its land slab's) own axes and
inside the collider that is already there; the lit lamp heads stay parts of their own."""
import math
import random

from shapes import V, Model, rgb

IRON, TIMBER, TIMBER_DARK = "#2b2b2b", rgb("#9b7653"), rgb("#6b4e33")
WHITE = "#f2f2ee"


def pier():
    """A timber pier 4 m wide running 30 m along +z: planked deck with its edge beams, pairs of
    piles with cross braces, hand rails on posts and the lamp post at the head."""
    m = Model()
    top = 1.35
    for k in range(30):  # planks across, every metre, in two tones
        col = TIMBER * (0.92 if k % 2 else 1.0)
        m.quad((-2, top, k), (2, top, k), (2, top, k + 1), (-2, top, k + 1), col, (0, 1, 0))
    for s in (-1, 1):  # edge beams, darker, standing the deck's depth
        m.quad((s * 2, top - 0.35, 0), (s * 2, top - 0.35, 30), (s * 2, top, 30), (s * 2, top, 0), TIMBER_DARK, (s, 0, 0))
    m.quad((-2, top - 0.35, 30), (2, top - 0.35, 30), (2, top, 30), (-2, top, 30), TIMBER_DARK, (0, 0, 1))
    m.quad((-2, top - 0.35, 0), (2, top - 0.35, 0), (2, top, 0), (-2, top, 0), TIMBER_DARK, (0, 0, -1))
    pile = rgb("#4a3a2a")
    for z in (2, 8, 14, 20, 26):
        for x in (-1.7, 1.7):
            m.cylinder((x, -2.2, z), (x, top - 0.35, z), 0.2, 0.2, pile, segments=6, caps=(False, False))
        m.beam((-1.7, -0.4, z), (1.7, 0.7, z), 0.1, pile)  # cross brace, above the tide
    # Hand rails: posts every 3 m and a top rail, open at the shore end.
    for s in (-1, 1):
        pts = [(s * 1.9, top, z) for z in range(1, 30, 3)] + [(s * 1.9, top, 29.8)]
        m.rail(pts, 0.95, TIMBER_DARK, 1, w=0.1)
    m.rail([(-1.9, top, 29.8), (0, top, 29.8), (1.9, top, 29.8)], 0.95, TIMBER_DARK, 1, w=0.1)
    # The head lamp's post under its light (the light itself is lit and separate).
    m.cylinder((0, top, 29.4), (0, 2.95, 29.4), 0.1, 0.07, IRON, segments=6, caps=(False, True))
    m.cylinder((0, 2.95, 29.4), (0, 3.0, 29.4), 0.24, 0.24, IRON, segments=6)
    m.shade(top, strength=0.2)
    return m


def quay_lamp():
    """A cast-iron quay lamp: a fluted plinth, the tapering post, a curved arm over the quay
    edge (-z) and the hood the lit globe hangs under."""
    m = Model()
    m.cylinder((0, 1.6, 0), (0, 2.0, 0), 0.22, 0.18, IRON, segments=8)
    m.cylinder((0, 2.0, 0), (0, 4.35, 0), 0.1, 0.06, IRON, segments=8, caps=(False, True))
    m.cylinder((0, 2.6, 0), (0, 2.7, 0), 0.13, 0.13, IRON, segments=8)  # collar
    arm = [(0, 4.2, 0), (0, 4.4, -0.2), (0, 4.45, -0.45), (0, 4.4, -0.7)]
    for a, b in zip(arm, arm[1:]):
        m.beam(a, b, 0.07, IRON)
    m.cylinder((0, 4.2, -0.7), (0, 4.5, -0.7), 0.34, 0.06, IRON, segments=8, caps=(True, False))  # hood
    m.shade(1.6, strength=0.2)
    return m


def tree():
    """A pine: a tapering trunk and three tiers of needles, each a cone with ragged, drooping
    edges, dark underneath and lit towards the tips."""
    m = Model()
    rng = random.Random(5)
    m.cylinder((0, -0.2, 0), (0, 3.2, 0), 0.3, 0.14, "#6b4a2e", segments=6, caps=(False, False))
    tiers = [(1.4, 3.8, 1.9), (2.9, 5.3, 1.5), (4.3, 6.6, 1.05)]
    greens = [rgb("#3a7034"), rgb("#437d3b"), rgb("#4f8f44")]
    seg = 9
    for (y0, y1, r), g in zip(tiers, greens):
        rim = []
        for k in range(seg):
            a = 2 * math.pi * (k + rng.uniform(-0.15, 0.15)) / seg
            rr = r * rng.uniform(0.85, 1.1)
            rim.append(V(rr * math.cos(a), y0 - rng.uniform(0.0, 0.35), rr * math.sin(a)))
        apex = V(0, y1, 0)
        under = V(0, y0 + 0.5, 0)
        for k in range(seg):
            a, b = rim[k], rim[(k + 1) % seg]
            mid = (a + b) / 2
            out = V(mid[0], 0.6 * r, mid[2])
            m.tri(a, b, apex, g, out, [g * 0.85, g * 0.85, g * 1.15])
            m.tri(a, b, under, g * 0.6, (mid[0] * 0.2, -1, mid[2] * 0.2))
    m.shade(0.0, strength=0.3)
    return m


def buoy(body, can):
    """A lateral buoy: a fendered float with its white band, the body (a cone for starboard, a
    can for port), a short lattice of legs to the topmark and the lamp's pedestal."""
    def build():
        m = Model()
        col = rgb(body)
        m.cylinder((0, -0.3, 0), (0, 0.39, 0), 0.72, 0.7, col, segments=10)
        m.cylinder((0, 0.39, 0), (0, 0.45, 0), 0.71, 0.71, WHITE, segments=10, caps=(False, True))
        m.cylinder((0, 0.0, 0), (0, 0.14, 0), 0.8, 0.8, "#1a1a1a", segments=10)  # rubbing fender
        if can:
            m.cylinder((0, 0.45, 0), (0, 1.75, 0), 0.45, 0.42, col, segments=10)
        else:
            m.cylinder((0, 0.45, 0), (0, 1.6, 0), 0.6, 0.12, col, segments=10, caps=(True, False))
        for k in range(3):  # legs up to the topmark
            a = 2 * math.pi * k / 3
            m.beam((0.3 * math.cos(a), 1.2, 0.3 * math.sin(a)), (0.1 * math.cos(a), 2.0, 0.1 * math.sin(a)), 0.06,
                   "#3b3b3b")
        if can:
            m.cylinder((0, 2.0, 0), (0, 2.4, 0), 0.22, 0.22, col, segments=8)
        else:
            m.cylinder((0, 2.0, 0), (0, 2.45, 0), 0.28, 0.0, col, segments=8)
        m.cylinder((0, 2.4, 0), (0, 2.5, 0), 0.05, 0.05, "#3b3b3b", segments=5)
        m.shade(0.45, strength=0.2)
        return m
    return build


def runway():
    """The airfield: the asphalt strip with its edge and centre lines, threshold bars and aiming
    marks, the apron, an arched hangar with its doors, the control tower with its glazed cab and
    the windsock's mast (the runway lights are lit parts of their own)."""
    m = Model()
    paint = rgb("#e9e9e4")
    asphalt = rgb("#4d5054")
    y, p = 0.1, 0.115  # strip top and paint, just above it
    m.box((0, 0.05, 0), (30, 0.1, 320), asphalt, faces="xXzZY")
    for s in (-1, 1):  # shoulders, a lighter grey
        m.quad((s * 15, y, -160), (s * 15, y, 160), (s * 16.5, 0.02, 160), (s * 16.5, 0.02, -160), rgb("#6a6c6e"), (0, 1, 0))
    def mark(x, z, w, d):
        m.quad((x - w / 2, p, z - d / 2), (x + w / 2, p, z - d / 2), (x + w / 2, p, z + d / 2), (x - w / 2, p, z + d / 2),
               paint, (0, 1, 0))
    for s in (-1, 1):
        mark(s * 13.5, 0, 0.6, 316)
        for x in (1.5, 4.5, 7.5, 10.5):
            mark(s * x, 148, 1.4, 14)
            mark(s * x, -148, 1.4, 14)
        mark(0, s * 108, 8, 3)
    for z in range(-120, 121, 20):
        mark(0, z, 0.8, 10)
    m.box((-32, 0.04, -110), (34, 0.08, 60), rgb("#6a6c6e"), faces="xXzZY")  # apron
    # The hangar: a barrel-vaulted shed, its doors facing the runway (+x).
    hx, hz, hw, hd, wall = -40, -110, 22, 30, 5.0
    skin, roof = rgb("#9aa4ab"), rgb("#5f6b73")
    n = 8
    arch = [(hx + hw / 2 * math.cos(math.pi * k / n), wall + 3.5 * math.sin(math.pi * k / n)) for k in range(n + 1)]
    for (x0, y0), (x1, y1) in zip(arch, arch[1:]):
        m.quad((x0, y0, hz - hd / 2), (x1, y1, hz - hd / 2), (x1, y1, hz + hd / 2), (x0, y0, hz + hd / 2),
               roof * (0.85 + 0.15 * math.sin(math.pi * (x0 - hx + hw / 2) / hw)), ((x0 + x1) / 2 - hx, 1.5, 0))
    for s in (-1, 1):
        x = hx + s * hw / 2
        m.quad((x, 0, hz - hd / 2), (x, 0, hz + hd / 2), (x, wall, hz + hd / 2), (x, wall, hz - hd / 2), skin, (s, 0, 0))
        z = hz + s * hd / 2
        m.quad((hx - hw / 2, 0, z), (hx + hw / 2, 0, z), (hx + hw / 2, wall, z), (hx - hw / 2, wall, z), skin, (0, 0, s))
        for (x0, y0), (x1, y1) in zip(arch, arch[1:]):  # the vault's gable ends
            m.quad((x0, wall, z), (x1, wall, z), (x1, y1, z), (x0, y0, z), skin, (0, 0, s))
    for k in range(4):  # door leaves on the runway side, with a gap of shadow between
        z0 = hz - 12 + k * 6
        m.quad((hx + hw / 2 + 0.05, 0, z0 + 0.1), (hx + hw / 2 + 0.05, 0, z0 + 5.9), (hx + hw / 2 + 0.05, 4.6, z0 + 5.9),
               (hx + hw / 2 + 0.05, 4.6, z0 + 0.1), rgb("#3f474d") * (0.9 if k % 2 else 1.0), (1, 0, 0))
    m.window(((hx - hw / 2, 3.6, hz - hd / 2 - 0.01), (hx + hw / 2, 3.6, hz - hd / 2 - 0.01),
              (hx + hw / 2, 4.5, hz - hd / 2 - 0.01), (hx - hw / 2, 4.5, hz - hd / 2 - 0.01)), 0.1, 0.9, 0, 1,
             "#2a3c50", (0, 0, -1), lift=0.03)
    # The tower: a round shaft, a wider glazed cab with a dark frame and a white cap.
    tx, tz = -34, -40
    m.cylinder((tx, 0, tz), (tx, 11.8, tz), 1.6, 1.4, "#d8d4cb", segments=10, caps=(False, False))
    m.cylinder((tx, 11.8, tz), (tx, 12.2, tz), 2.6, 2.6, "#d8d4cb", segments=10)
    m.cylinder((tx, 12.2, tz), (tx, 14.0, tz), 2.4, 2.6, "#2f4a5c", segments=10, caps=(False, False))
    m.cylinder((tx, 14.0, tz), (tx, 14.5, tz), 2.85, 2.85, "#d8d4cb", segments=10)
    m.cylinder((tx, 14.5, tz), (tx, 16.0, tz), 0.05, 0.05, "#cfcfcf", segments=4, caps=(False, False))
    # The windsock's mast (the sock itself swings with the wind and stays its own part).
    m.cylinder((22, 0, 120), (22, 6.0, 120), 0.12, 0.08, "#cfcfcf", segments=6, caps=(False, True))
    m.shade(0.1, strength=0.25)
    return m


def beach(length, width):
    """A sand beach in front of a land slab's edge, `length` long: the dry sand level with the land,
    then the wet sand falling under the water, with a line of wrack at the tide mark. Laid out in
    the beach slab's own axes for the scale it is placed at (see Model.write's scale)."""
    def build():
        m = Model()
        rng = random.Random(3)
        dry, wet = rgb("#d8c9a0"), rgb("#a8936a")
        # In the slab's axes: its centre is 1.2 m below the water, the land's edge 2 m in from +x.
        # The sand starts on the land's edge a little above it, so it hides the land's wall.
        x_land, x_top, x_tide, x_toe = 1.0, 2.0, 4.0, 7.0
        y_top, y_tide, y_toe = 2.83, 1.3, -0.6
        z0 = -length / 2
        step = 10.0
        n = int(length / step)
        for k in range(n):
            za, zb = z0 + k * step, z0 + (k + 1) * step
            j = lambda: rng.uniform(-0.3, 0.3)
            m.quad((x_land, y_top, za), (x_top, y_top, za), (x_top, y_top, zb), (x_land, y_top, zb), dry, (0, 1, 0))
            m.quad((x_top, y_top, za), (x_tide, y_tide, za), (x_tide, y_tide, zb), (x_top, y_top, zb), dry, (0.4, 1, 0),
                   [dry, dry * 0.93, dry * 0.93, dry])
            m.quad((x_tide, y_tide, za), (x_toe + j(), y_toe, za), (x_toe + j(), y_toe, zb), (x_tide, y_tide, zb), wet,
                   (0.4, 1, 0), [wet, wet * 0.8, wet * 0.8, wet])
            m.quad((x_tide - 0.3, y_tide + 0.03, za), (x_tide + 0.1, y_tide + 0.0, za), (x_tide + 0.1, y_tide, zb),
                   (x_tide - 0.3, y_tide + 0.03, zb), rgb("#6e6248"), (0.4, 1, 0))
        return m
    build.scale = (width, 5.4, length)
    return build


def shore(size, sides, seed=1):
    """A land slab's edge as a rock revetment: on each side named in `sides` (n = +z, s = -z,
    e = +x, w = -x) armour stone slopes from under the water at the slab's edge up to the land
    4 m in, with boulders along the toe; the other sides stay straight walls where the slab meets
    a quay or more land. Built in the slab's axes (its centre 1.4 m below the water) and written
    for the scale the slab is placed at; colours are shades of the slab's own tint."""
    W, H, D = size

    def build():
        m = Model()
        rng = random.Random(seed)
        top, water, toe, bottom = H / 2, 1.4, 0.5, -H / 2
        inset = 4.0
        hw, hd = W / 2, D / 2
        has = {c: c in sides for c in "nsew"}
        # The land: the top inset where a slope is.
        x0 = -hw + (inset if has["w"] else 0.0); x1 = hw - (inset if has["e"] else 0.0)
        z0 = -hd + (inset if has["s"] else 0.0); z1 = hd - (inset if has["n"] else 0.0)
        m.quad((x0, top, z0), (x1, top, z0), (x1, top, z1), (x0, top, z1), (1, 1, 1), (0, 1, 0))
        greys = [V(0.9, 0.9, 0.9), V(0.76, 0.76, 0.79), V(1.0, 0.98, 0.95), V(0.66, 0.66, 0.69)]
        # Each side as (start, direction along it, outward normal, length, insets at its two ends).
        frames = {"s": (V(-hw, 0, -hd), V(1, 0, 0), V(0, 0, -1), W, has["w"], has["e"]),
                  "e": (V(hw, 0, -hd), V(0, 0, 1), V(1, 0, 0), D, has["s"], has["n"]),
                  "n": (V(hw, 0, hd), V(-1, 0, 0), V(0, 0, 1), W, has["e"], has["w"]),
                  "w": (V(-hw, 0, hd), V(0, 0, -1), V(-1, 0, 0), D, has["n"], has["s"])}
        for c, (start, along, out, length, in_a, in_b) in frames.items():
            if not has[c]:
                a, b = start, start + along * length
                m.quad(a + V(0, bottom, 0), b + V(0, bottom, 0), b + V(0, top, 0), a + V(0, top, 0), V(0.8, 0.8, 0.8), out)
                continue
            n = max(2, int(round(length / 5.0)))
            rows = [(0.0, toe), (inset * 0.5, (toe + top) / 2 + 0.3), (inset, top)]
            pts = []
            for k in range(n + 1):
                t = k / n
                col = []
                for r, (back, y) in enumerate(rows):
                    # Along the crest the slope's ends pull in to meet the next side's slope.
                    end = back if (k == 0 and in_a) or (k == n and in_b) else 0.0
                    s = length * t + (end if k == 0 else -end if k == n else 0.0)
                    jit = 0.0 if r == 2 or k in (0, n) else rng.uniform(-0.4, 0.4)
                    yj = 0.0 if r == 2 else rng.uniform(-0.25, 0.25)
                    col.append(start + along * (s + jit) - out * (back + (rng.uniform(-0.5, 0.5) if r == 1 else 0.0))
                               + V(0, y + yj, 0))
                pts.append(col)
            for k in range(n):
                for r in range(len(rows) - 1):
                    g = rng.choice(greys) * (0.8 if r == 0 else 1.0)
                    q = (pts[k][r], pts[k + 1][r], pts[k + 1][r + 1], pts[k][r + 1])
                    m.quad(*q, g, out + V(0, 1, 0))
            # Below the toe, a plain dark face down into the water.
            a, b = start, start + along * length
            m.quad(a + V(0, bottom, 0), b + V(0, bottom, 0), b + V(0, toe, 0), a + V(0, toe, 0), V(0.45, 0.45, 0.45), out)
            # Boulders tumbled along the toe, inside the slab's edge.
            s = rng.uniform(2.5, 5.0)
            while s < length - 2.5:
                w = rng.uniform(1.6, 2.6)
                p = start + along * s - out * rng.uniform(1.6, 2.0) + V(0, water - 0.3 + rng.uniform(-0.2, 0.3), 0)
                size3 = along * w + out * rng.uniform(1.4, 2.0)
                m.rock(p, (abs(size3[0]) or 1.6, rng.uniform(1.0, 1.6), abs(size3[2]) or 1.6), rng.choice(greys) * 0.9, rng)
                s += rng.uniform(7.0, 11.0)
        return m
    build.scale = (W, H, D)
    return build


def lawn(size, sides):
    """The grass laid over a land slab, drawn back from the sides whose edge is a revetment
    (see shore) so the stone shows; in the grass slab's axes, for its scale."""
    W, H, D = size

    def build():
        m = Model()
        x0, x1 = -W / 2 + 4.0 * ("w" in sides), W / 2 - 4.0 * ("e" in sides)
        z0, z1 = -D / 2 + 4.0 * ("s" in sides), D / 2 - 4.0 * ("n" in sides)
        m.quad((x0, H / 2, z0), (x1, H / 2, z0), (x1, H / 2, z1), (x0, H / 2, z1), (1, 1, 1), (0, 1, 0))
        return m
    build.scale = (W, H, D)
    return build


def rock_clump():
    """A clump of broken rock filling a unit box (the reef's rocks and islet, the scree under
    the cliffs are boxes scaled to their colliders): a big boulder with smaller ones heaped
    round it, all inside the box so the collider is never short of the look."""
    m = Model()
    rng = random.Random(17)
    greys = [V(1.0, 1.0, 1.0), V(0.9, 0.9, 0.92), V(1.1, 1.08, 1.05), V(0.82, 0.82, 0.84)]
    m.rock((0.0, -0.12, 0.0), (0.8, 0.76, 0.8), greys[0], rng, rough=0.12)
    m.rock((0.06, 0.33, -0.04), (0.46, 0.34, 0.44), greys[2] * 1.1, rng, rough=0.12)  # the crown, catching the light
    for k, (x, z) in enumerate(((-0.28, -0.25), (0.3, -0.22), (0.27, 0.28), (-0.3, 0.27), (0.0, 0.36), (0.0, -0.36))):
        h = rng.uniform(0.45, 0.7)
        m.rock((x, -0.5 + h / 2, z), (rng.uniform(0.32, 0.42), h, rng.uniform(0.28, 0.38)), greys[(k + 1) % 4], rng,
               rough=0.15)
    # The corners' jitter pushes a little past the box: fit the heap back into it.
    pts = [q for p, _, _ in m.tris for q in p]
    lo = [min(q[k] for q in pts) for k in range(3)]
    hi = [max(q[k] for q in pts) for k in range(3)]
    fit = lambda q: V((q[k] - lo[k]) / (hi[k] - lo[k]) - 0.5 for k in range(3))
    m.tris = [([fit(q) for q in p], col, out) for p, col, out in m.tris]
    return m


def town(size):
    """The town's slab: paved where the quays, sheds and cottages stand (the 90 m behind its
    front, -z), a lane, then a patchwork of fields and meadows to the back, so the land behind
    the harbour is not one flat colour. In the slab's axes, for its scale; shades of its tint."""
    W, H, D = size

    def build():
        m = Model()
        rng = random.Random(int(W))
        top, bottom = H / 2, -H / 2
        front, lane = -D / 2 + 90.0, -D / 2 + 95.0
        flat = lambda x0, x1, z0, z1, col: m.quad((x0, top, z0), (x1, top, z0), (x1, top, z1), (x0, top, z1), col, (0, 1, 0))
        flat(-W / 2, W / 2, -D / 2, front, V(1, 1, 1))
        flat(-W / 2, W / 2, front, lane, V(0.78, 0.78, 0.8))
        tones = [V(0.58, 0.82, 0.48), V(0.66, 0.88, 0.5), V(0.9, 0.9, 0.6), V(0.52, 0.74, 0.44), V(0.74, 0.84, 0.52)]
        rows = [lane, lane + 30.0, lane + 62.0, D / 2]
        for z0, z1 in zip(rows, rows[1:]):
            x = -W / 2
            while x < W / 2 - 1e-6:
                x1 = min(W / 2, x + rng.uniform(30.0, 55.0))
                if W / 2 - x1 < 15.0:
                    x1 = W / 2
                flat(x, x1, z0, z1, rng.choice(tones))
                x = x1
        for (a, b, out) in (((-W / 2, -D / 2), (W / 2, -D / 2), (0, 0, -1)), ((W / 2, -D / 2), (W / 2, D / 2), (1, 0, 0)),
                            ((W / 2, D / 2), (-W / 2, D / 2), (0, 0, 1)), ((-W / 2, D / 2), (-W / 2, -D / 2), (-1, 0, 0))):
            m.quad((a[0], bottom, a[1]), (b[0], bottom, b[1]), (b[0], top, b[1]), (a[0], top, a[1]), V(0.8, 0.8, 0.8), out)
        return m
    build.scale = (W, H, D)
    return build


def cliff(size):
    """A cliff's sea face (+z) in strata: bands of rock of different tones, the face broken into
    buttresses and recesses that only ever step back into the slab, a paler lip under the turf.
    In the cliff slab's axes, for its scale; shades of its tint."""
    W, H, D = size

    def build():
        m = Model()
        rng = random.Random(int(W + H))
        cols = max(2, int(round(W / 8.0)))
        rows = 6
        ys = [-H / 2] + [-H / 2 + H * (j + rng.uniform(-0.2, 0.2)) / rows for j in range(1, rows)] + [H / 2]
        xs = [-W / 2] + [-W / 2 + W * (i + rng.uniform(-0.3, 0.3)) / cols for i in range(1, cols)] + [W / 2]
        face = D / 2
        def inset(i, j):
            if i in (0, cols):
                return 0.0  # the ends meet the neighbouring cliff flush
            return rng.uniform(0.0, 0.4) if j == rows else rng.uniform(0.4, 3.0)
        grid = [[V(xs[i], ys[j], face - inset(i, j)) for j in range(rows + 1)] for i in range(cols + 1)]
        tones = [rng.uniform(0.85, 1.15) for _ in range(rows)]
        for j in range(rows):
            tone = tones[j] * (1.1 if j == rows - 1 else 1.0)
            for i in range(cols):
                g = V(1, 1, 1) * (tone * rng.uniform(0.94, 1.06))
                a, b, c, d = grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]
                m.tri(a, b, c, g, (0, 0, 1))
                m.tri(a, c, d, g * 0.95, (0, 0, 1))
        top, bottom, back = H / 2, -H / 2, -D / 2
        m.quad((-W / 2, top, back), (W / 2, top, back), (W / 2, top, face), (-W / 2, top, face), V(1, 1, 1), (0, 1, 0))
        for s in (-1, 1):
            m.quad((s * W / 2, bottom, back), (s * W / 2, bottom, face), (s * W / 2, top, face), (s * W / 2, top, back),
                   V(0.85, 0.85, 0.85), (s, 0, 0))
        m.quad((-W / 2, bottom, back), (W / 2, bottom, back), (W / 2, top, back), (-W / 2, top, back), V(0.8, 0.8, 0.8),
               (0, 0, -1))
        return m
    build.scale = (W, H, D)
    return build
