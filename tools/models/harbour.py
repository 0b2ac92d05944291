"""The harbour's set pieces: quay walls, breakwaters, the berth, cranes and sheds. Each sits in
its template's axes, inside the collider the template already has. These are placed by the
hundred, so every one is kept to a few hundred triangles and one draw call."""
import random

from shapes import V, Model, rgb

STONE, STONE_DARK, WEED = rgb("#8f8b84"), rgb("#74716a"), rgb("#3f4a3c")
PAVING, PAVING_B = rgb("#b9b3a8"), rgb("#aca598")
YELLOW, RUBBER, IRON = "#e8c31d", "#1a1a1a", "#2b2b2b"


def wall_face(m, x0, x1, z, y0, y1, outward, courses=6):
    """A stone face with its courses and a dark, weedy band where the tide wets it."""
    hs = [y0] + [y0 + (y1 - y0) * k / courses for k in range(1, courses)] + [y1]
    for i in range(len(hs) - 1):
        a, b = hs[i], hs[i + 1]
        tone = STONE * (0.93 if i % 2 else 1.0)
        ca = WEED if a < 0.3 else tone * (0.8 if a < 0.9 else 1.0)
        cb = WEED if b < 0.3 else tone * (0.8 if b < 0.9 else 1.0)
        m.quad((x0, a, z), (x1, a, z), (x1, b, z), (x0, b, z), tone, outward, [ca, ca, cb, cb])


def bollard(m, x, y, z):
    m.cylinder((x, y, z), (x, y + 0.45, z), 0.2, 0.17, IRON, segments=6, caps=(False, False))
    m.cylinder((x, y + 0.45, z), (x, y + 0.6, z), 0.3, 0.3, IRON, segments=6, caps=(False, True))


def tyre(m, x, y, z, r=0.5):
    """A tyre fender hung flat against a face looking along -z."""
    m.cylinder((x, y, z + 0.1), (x, y, z - 0.22), r, r, RUBBER, segments=8, caps=(False, True))
    m.beam((x, y + r, z - 0.05), (x, y + 1.2, z - 0.02), 0.04, IRON)


def quay():
    """A quay: a stone wall facing the water (-z) with a coping, a yellow edge line, paving in
    slabs, bollards, tyre fenders and a ladder."""
    m = Model()
    top = 1.6
    wall_face(m, -20, 20, 0.0, -4.4, top - 0.2, (0, 0, -1))
    # Coping: a pale stone lip standing a little proud of the wall.
    m.box((0, top - 0.1, 0.25), (40, 0.3, 0.6), "#c9c3b6", faces="zYXx")
    m.box((0, top + 0.06, 0.3), (40, 0.04, 0.3), YELLOW, faces="zY")
    # Paving: two rows of slabs in alternating tones.
    for i in range(8):
        for row, (z0, z1) in enumerate(((0.55, 5.2), (5.2, 10.0))):
            x0 = -20 + 5 * i
            col = PAVING if (i + row) % 2 == 0 else PAVING_B
            m.quad((x0, top, z0), (x0 + 5, top, z0), (x0 + 5, top, z1), (x0, top, z1), col, (0, 1, 0))
    for s in (-1, 1):  # ends, in case a run of quays stops in the open
        m.quad((s * 20, -4.4, 0), (s * 20, -4.4, 10), (s * 20, top, 10), (s * 20, top, 0), STONE_DARK, (s, 0, 0))
    m.quad((-20, -4.4, 10), (20, -4.4, 10), (20, top, 10), (-20, top, 10), STONE_DARK, (0, 0, 1))
    for x in (-16, -8, 0, 8, 16):
        bollard(m, x, top, 0.8)
    for x in (-12, -4, 4, 12):
        tyre(m, x, 0.4, -0.05)
    # Ladder: two stiles and rungs, from the coping down into the water.
    for x in (1.75, 2.25):
        m.beam((x, -0.6, -0.1), (x, top + 0.5, -0.1), 0.06, YELLOW)
    for k in range(5):
        y = -0.2 + k * 0.4
        m.beam((1.75, y, -0.1), (2.25, y, -0.1), 0.04, YELLOW)
    m.shade(top, strength=0.25)
    return m


def breakwater():
    """A rubble-mound breakwater: sloping sides armoured with boulders, a walkway along the top
    and a crown wall on the seaward side."""
    m = Model()
    rng = random.Random(11)
    crest = 1.5
    for s in (1, -1):  # the mound's slopes, darker near the water
        lo, hi = STONE_DARK * 0.85, rgb("#8a857b")
        m.quad((-30, -2.6, s * 5.5), (30, -2.6, s * 5.5), (30, crest, s * 2.8), (-30, crest, s * 2.8), hi, (0, 0.6, s),
               [lo, lo, hi, hi])
        m.quad((s * 30, -2.6, -5.5), (s * 30, -2.6, 5.5), (s * 30, crest, 2.8), (s * 30, crest, -2.8), STONE_DARK,
               (s, 0, 0))
    # Walk on the crest and the crown wall behind it (seaward is +z).
    m.box((0, crest + 0.05, -1.0), (60, 0.1, 3.6), "#bdb7aa", faces="Yz")
    m.box((0, 2.0, 1.8), (60, 1.4, 2.0), "#a8a398", top_scale=(1.0, 0.7), top_shift=0.2, faces="xXzZY")
    m.box((0, 0.9, 2.6), (60, 1.2, 0.6), STONE_DARK, faces="Z")
    greys = [rgb("#8a857b"), rgb("#7d7a72"), rgb("#6c6a64"), rgb("#96918a")]
    for s in (1, -1):
        x = -28.5
        while x < 28.5:
            w = rng.uniform(2.2, 3.4)
            y = rng.uniform(-0.5, 0.1)
            z = s * (4.1 - (y + 0.5) * 0.9)
            m.rock((x + w / 2, y, z), (w, rng.uniform(1.6, 2.3), rng.uniform(2.0, 2.8)), rng.choice(greys), rng)
            x += w * 0.9
    m.shade(crest, strength=0.2)
    return m


def parking_bay():
    """The berth: three low walls with yellow copings, black fenders on the inner faces and a
    bollard at each mouth (the lamps are lit parts of their own)."""
    m = Model()
    lo, hi = -1.2, 1.6
    for s in (-1, 1):
        x_in, x_out = s * 5.0, s * 6.2
        for a, b in zip([lo, -0.2, 0.3, 0.9], [-0.2, 0.3, 0.9, hi]):
            ca = WEED if a < 0.3 else STONE * (0.82 if a < 0.9 else 1.0)
            cb = WEED if b < 0.3 else STONE * (0.82 if b < 0.9 else 1.0)
            for x, out in ((x_in, -s), (x_out, s)):
                m.quad((x, a, -8), (x, a, 8), (x, b, 8), (x, b, -8), STONE, (out, 0, 0), [ca, ca, cb, cb])
        m.quad((x_in, lo, -8), (x_out, lo, -8), (x_out, hi, -8), (x_in, hi, -8), STONE, (0, 0, -1))
        m.box((s * 5.6, hi + 0.04, 0), (1.3, 0.08, 16.04), YELLOW, faces="xXzZY")
        for z in (-5, 0, 5):
            m.cylinder((s * 4.85, -0.1, z), (s * 4.85, 1.4, z), 0.26, 0.26, RUBBER, segments=8)
        bollard(m, s * 5.6, hi + 0.08, -7.2)
    for z, out in ((8.0, -1), (9.2, 1)):
        for a, b in zip([lo, -0.2, 0.3, 0.9], [-0.2, 0.3, 0.9, hi]):
            ca = WEED if a < 0.3 else STONE * (0.82 if a < 0.9 else 1.0)
            cb = WEED if b < 0.3 else STONE * (0.82 if b < 0.9 else 1.0)
            m.quad((-6.2, a, z), (6.2, a, z), (6.2, b, z), (-6.2, b, z), STONE, (0, 0, out), [ca, ca, cb, cb])
    m.box((0, hi + 0.04, 8.6), (12.44, 0.08, 1.3), YELLOW, faces="xXzZY")
    m.shade(hi + 0.08, strength=0.25)
    return m


def crane():
    """A level-luffing portal crane: four legs with cross bracing on a portal frame, the slewing
    tower, the cab with its glazed front, a lattice jib reaching over the water (-z), the
    counter-jib with its weight, the A-frame and its ties, and the hook on its cable."""
    m = Model()
    orange, white = rgb("#e09a16"), "#f2f2ee"
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box((sx * 4.4, 3.9, sz * 3.4), (0.8, 7.8, 0.8), orange, top_scale=(0.7, 0.7))
            m.box((sx * 4.4, 0.15, sz * 3.4), (1.3, 0.3, 1.6), "#3b3b3b")  # bogie on the rail
        # X bracing between the legs of each side.
        m.beam((sx * 4.4, 1.0, -3.4), (sx * 4.4, 7.6, 3.4), 0.22, orange)
        m.beam((sx * 4.4, 1.0, 3.4), (sx * 4.4, 7.6, -3.4), 0.22, orange)
    m.box((0, 8.4, 0), (10, 0.9, 7.6), orange, faces="xXzZYy")
    m.box((0, 9.05, 0), (3.4, 0.4, 3.4), "#5a5a5a")  # slewing ring
    m.box((0, 13.3, 0), (2.2, 8.2, 2.2), orange, top_scale=(0.8, 0.8))
    # Cab on the front of the tower, its front glazed and raked.
    bot, top = m.box((0, 17.6, -1.4), (2.6, 2.2, 2.6), white, top_scale=(1.0, 1.0), top_shift=-0.35)
    m.window((bot[1], bot[0], top[0], top[1]), 0.08, 0.92, 0.35, 0.92, "#2a3c50", (0, 0, -1), lift=0.02)
    for s, (i, j) in ((1, (1, 2)), (-1, (3, 0))):
        m.window((bot[i], bot[j], top[j], top[i]), 0.1, 0.6, 0.4, 0.9, "#2a3c50", (s, 0, 0), lift=0.02)
    m.box((0, 18.85, -1.4), (2.9, 0.2, 3.0), "#c9c9c9")
    # Jib: a lattice boom of four chords with bracing, from the tower out over the water.
    y0, y1, z0, z1, h = 19.2, 19.9, 0.6, -22.0, 0.55
    for x in (-0.55, 0.55):
        m.beam((x, y0 - h, z0), (x * 0.6, y1 - h * 0.6, z1), 0.14, orange)
        m.beam((x, y0 + h, z0), (x * 0.6, y1 + h * 0.6, z1), 0.14, orange)
    panels = 8
    for k in range(panels):
        t0, t1 = k / panels, (k + 1) / panels
        z_a, z_b = z0 + (z1 - z0) * t0, z0 + (z1 - z0) * t1
        ya, yb = y0 + (y1 - y0) * t0, y0 + (y1 - y0) * t1
        ha, hb = h * (1 - 0.4 * t0), h * (1 - 0.4 * t1)
        xa, xb = 0.55 * (1 - 0.4 * t0), 0.55 * (1 - 0.4 * t1)
        for x_s in (-1, 1):  # the sides
            m.beam((x_s * xa, ya - ha, z_a), (x_s * xb, yb + hb, z_b), 0.08, orange)
        m.beam((-xa, ya + ha, z_a), (xb, yb + hb, z_b), 0.08, orange)  # the top
    m.box((0, y1, z1 - 0.3), (0.8, 1.0, 0.6), orange)  # jib head with its sheaves
    # Counter-jib and weight behind.
    m.box((0, 19.2, 4.5), (1.2, 0.8, 7.0), orange, faces="xXZYy")
    m.box((0, 18.4, 7.4), (2.4, 2.0, 1.6), "#5a5a5a")
    # A-frame over the tower with ties to the jib head and the counterweight.
    apex = (0, 24.2, 0.4)
    for x in (-0.9, 0.9):
        m.beam((x, 17.4 + 1.5, 0.9), apex, 0.16, orange)
    m.beam(apex, (0, y1 + 0.5, z1), 0.05, "#333333")
    m.beam(apex, (0, y1 + 0.35, z1 * 0.5), 0.05, "#333333")
    m.beam(apex, (0, 19.6, 7.4), 0.05, "#333333")
    # The hook block hanging from the jib head.
    m.beam((0, y1 - 0.5, -19.5), (0, 10.0, -19.5), 0.06, "#222222")
    m.box((0, 9.7, -19.5), (0.6, 0.6, 0.4), "#c8281e")
    m.cylinder((0, 9.4, -19.5), (0, 9.0, -19.5), 0.12, 0.03, "#333333", segments=6)
    m.shade(8.85, strength=0.2)
    return m


def warehouse():
    """A brick harbour shed: walls with pilasters, a low-pitched roof with eaves over gable
    ends, two big sliding doors and the company's sign on the quay side (-z), a row of high
    windows down each side."""
    m = Model()
    brick, pilaster, roof = rgb("#b7705a"), rgb("#9c5a47"), rgb("#5b6770")
    W, D, H, ridge = 12.0, 7.0, 7.0, 9.0
    m.box((0, 0.2, 0), (24.2, 0.4, 14.2), "#8f8b84", faces="xXzZ")
    m.box((0, 3.7, 0), (24, 6.6, 14), brick, faces="xXzZ")
    for s in (-1, 1):  # gables
        m.tri((s * W, H, -D), (s * W, H, D), (s * W, ridge, 0), brick, (s, 0, 0))
    for s in (-1, 1):  # roof slopes with their eaves
        m.quad((-W - 0.3, H - 0.15, s * (D + 0.4)), (W + 0.3, H - 0.15, s * (D + 0.4)), (W + 0.3, ridge + 0.1, 0),
               (-W - 0.3, ridge + 0.1, 0), roof, (0, 1, s * 0.3))
        m.quad((-W - 0.3, H - 0.15, s * (D + 0.4)), (W + 0.3, H - 0.15, s * (D + 0.4)), (W + 0.3, H - 0.35, s * (D + 0.4)),
               (-W - 0.3, H - 0.35, s * (D + 0.4)), roof * 0.8, (0, 0, s))
        m.quad((-W - 0.3, H - 0.35, s * (D + 0.4)), (W + 0.3, H - 0.35, s * (D + 0.4)), (W + 0.3, ridge - 0.1, 0),
               (-W - 0.3, ridge - 0.1, 0), roof * 0.5, (0, -1, 0))
    for s in (-1, 1):  # verges
        for z in (-1, 1):
            m.quad((s * (W + 0.3), H - 0.35, z * (D + 0.4)), (s * (W + 0.3), H - 0.15, z * (D + 0.4)),
                   (s * (W + 0.3), ridge + 0.1, 0), (s * (W + 0.3), ridge - 0.1, 0), roof * 0.8, (s, 0, 0))
    # Pilasters on the long walls.
    for x in (-12, -6, 0, 6, 12):
        for z in (-1, 1):
            if z < 0 and x in (-6, 6):
                continue  # the doors are there
            m.box((x, 3.5, z * 7.1), (0.6, 7.0, 0.2), pilaster, faces="xXZz")
    # Doors: planked in vertical bands, on the quay side.
    for xc in (-6, 6):
        for k in range(5):
            x0 = xc - 2.5 + k
            col = rgb("#d8d2c4") * (0.92 if k % 2 else 1.0)
            m.quad((x0, 0.4, -7.04), (x0 + 1, 0.4, -7.04), (x0 + 1, 5.2, -7.04), (x0, 5.2, -7.04), col, (0, 0, -1),
                   [col * 0.8, col * 0.8, col, col])
        m.box((xc, 5.3, -7.1), (5.6, 0.2, 0.2), "#4a4a4a")  # door track
    m.box((0, 6.0, -7.07), (8, 1.2, 0.08), "#1f4e79")
    m.box((0, 6.0, -7.12), (7.2, 0.3, 0.04), "#f2f2ee")  # the lettering, a white band
    for x in (-9, -3, 3, 9):  # high windows on the land side (the quay side has the doors)
        m.window(((x - 1.8, 4.6, 7.0), (x + 1.8, 4.6, 7.0), (x + 1.8, 5.8, 7.0), (x - 1.8, 5.8, 7.0)),
                 0, 1, 0, 1, "#2a3c50", (0, 0, 1), lift=0.03)
    for s in (-1, 1):
        m.window(((s * 12.02, 4.0, -2), (s * 12.02, 4.0, 2), (s * 12.02, 5.6, 2), (s * 12.02, 5.6, -2)), 0, 1, 0, 1,
                 "#2a3c50", (s, 0, 0), lift=0.03)
    m.shade(0.4, strength=0.2)
    return m
