"""Low-poly modelling for the game's models: flat-shaded triangles with per-vertex colours,
written in the engine's mesh format (see src/platform/render/MeshFile.h).

Axes as the game has them: x to starboard, y up, z towards the bow. Every triangle is given a
direction it must face; the writer winds it clockwise seen from that side, which is what the
renderer keeps. Colours carry baked shading: darker where parts meet the deck and low on the
hull, lighter at the top of glass (the sky in it).
"""
import math
import struct


class V(tuple):
    """A small vector: a tuple with element-wise arithmetic (pure Python, so the output is the
    same on every machine without extra packages)."""

    def __new__(cls, *xs):
        return tuple.__new__(cls, xs[0] if len(xs) == 1 else xs)

    def __add__(self, o):
        return V(a + b for a, b in zip(self, o))

    __radd__ = __add__

    def __sub__(self, o):
        return V(a - b for a, b in zip(self, o))

    def __rsub__(self, o):
        return V(b - a for a, b in zip(self, o))

    def __mul__(self, k):
        return V(a * k for a in self)

    __rmul__ = __mul__

    def __truediv__(self, k):
        return V(a / k for a in self)

    def __neg__(self):
        return V(-a for a in self)


def vec(p):
    return V(float(x) for x in p)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return V(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    return math.sqrt(dot(a, a))


def unit(a):
    return vec(a) / norm(a)


def mean(points):
    return V(sum(c) / len(points) for c in zip(*points))


def rgb(hexcode):
    h = hexcode.lstrip("#")
    return V(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def as_colour(c):
    return rgb(c) if isinstance(c, str) else vec(c)


class Model:
    def __init__(self):
        self.tris = []  # (3x3 positions, 3x3 colours, outward hint)

    # -- the one primitive everything else is made of ---------------------------------------
    def tri(self, a, b, c, colour, outward, colours=None):
        p = [vec(a), vec(b), vec(c)]
        if norm(cross(p[1] - p[0], p[2] - p[0])) < 1e-7:
            return  # degenerate: a band of zero height where a section was clamped
        col = [as_colour(c) for c in (colours if colours is not None else [colour] * 3)]
        self.tris.append((p, col, vec(outward)))

    def quad(self, a, b, c, d, colour, outward, colours=None):
        ca = colours or [colour] * 4
        self.tri(a, b, c, colour, outward, [ca[0], ca[1], ca[2]])
        self.tri(a, c, d, colour, outward, [ca[0], ca[2], ca[3]])

    # -- solids ------------------------------------------------------------------------------
    def box(self, centre, size, colour, top_scale=(1.0, 1.0), top_shift=0.0, faces="xXyYzZ"):
        """A box, optionally tapered: the top face scaled (x, z) and moved along z."""
        cx, cy, cz = centre
        sx, sy, sz = (s / 2 for s in size)
        tx, tz = sx * top_scale[0], sz * top_scale[1]
        bot = [(cx - sx, cy - sy, cz - sz), (cx + sx, cy - sy, cz - sz), (cx + sx, cy - sy, cz + sz), (cx - sx, cy - sy, cz + sz)]
        top = [(cx - tx, cy + sy, cz - tz + top_shift), (cx + tx, cy + sy, cz - tz + top_shift),
               (cx + tx, cy + sy, cz + tz + top_shift), (cx - tx, cy + sy, cz + tz + top_shift)]
        c = V(cx, cy, cz + top_shift / 2)
        sides = {"z": (0, 1), "X": (1, 2), "Z": (2, 3), "x": (3, 0)}
        for key, (i, j) in sides.items():
            if key in faces:
                q = [bot[i], bot[j], top[j], top[i]]
                self.quad(*q, colour, mean(q) - c)
        if "Y" in faces:
            self.quad(*top, colour, (0, 1, 0))
        if "y" in faces:
            self.quad(*bot, colour, (0, -1, 0))
        return bot, top

    def cylinder(self, p0, p1, r0, r1, colour, segments=10, caps=(True, True), squash=1.0):
        p0, p1 = vec(p0), vec(p1)
        axis = unit(p1 - p0)
        helper = V(0, 1, 0) if abs(axis[1]) < 0.9 else V(1, 0, 0)
        u = unit(cross(axis, helper))
        v = cross(axis, u)
        ring = lambda p, r, k: p + r * (math.cos(2 * math.pi * k / segments) * u
                                        + squash * math.sin(2 * math.pi * k / segments) * v)
        for k in range(segments):
            a, b = ring(p0, r0, k), ring(p0, r0, k + 1)
            c, d = ring(p1, r1, k + 1), ring(p1, r1, k)
            mid = (a + b + c + d) / 4
            centre = p0 + axis * dot(mid - p0, axis)
            self.quad(a, b, c, d, colour, mid - centre)
            if caps[0] and r0 > 0:
                self.tri(p0, a, b, colour, -axis)
            if caps[1] and r1 > 0:
                self.tri(p1, c, d, colour, axis)

    def beam(self, p0, p1, w, colour):
        """A square bar from p0 to p1 (rails, posts, booms): four sides, no ends."""
        self.cylinder(p0, p1, w * 0.7071, w * 0.7071, colour, segments=4, caps=(False, False))

    def window(self, corners, u0, u1, v0, v1, glass, outward, lift=0.012):
        """A pane on the quad `corners` (two bottom corners, then the top ones above them in
        reverse order), between fractions u (across) and v (up), standing just proud of it."""
        a, b, c, d = (vec(p) for p in corners)
        glass = as_colour(glass)
        n = unit(cross(b - a, d - a))
        if dot(n, outward) < 0:
            n = -n
        pt = lambda s, t: (a + (b - a) * s) * (1 - t) + (d + (c - d) * s) * t + n * lift
        lo, hi = glass * 0.75, V(min(g * 1.9 + 0.08, 1.0) for g in glass)
        self.quad(pt(u0, v0), pt(u1, v0), pt(u1, v1), pt(u0, v1), glass, n, [lo, lo, hi, hi])

    def windows(self, corners, count, v0, v1, glass, outward, gap=0.12, margin=0.08):
        for i in range(count):
            span = (1 - 2 * margin) / count
            s0 = margin + i * span + gap * span / 2
            self.window(corners, s0, s0 + span * (1 - gap), v0, v1, glass, outward)

    def house(self, centre, size, colour, glass, top_scale=(0.92, 0.85), top_shift=-0.1,
              side=0, front=0, back=0, band=(0.45, 0.85), roof=None, overhang=0.1, roof_t=0.08):
        """A deckhouse: a box narrowing upwards with a raked front, panes in a band round it and
        an overhanging roof."""
        bot, top = self.box(centre, size, colour, top_scale, top_shift, faces="xXzZY")
        c = vec(centre)
        faces = {"X": (bot[1], bot[2], top[2], top[1], side), "x": (bot[3], bot[0], top[0], top[3], side),
                 "Z": (bot[2], bot[3], top[3], top[2], front), "z": (bot[0], bot[1], top[1], top[0], back)}
        for a, b, cc, d, count in faces.values():
            if count:
                mid = mean([a, b, cc, d])
                self.windows((a, b, cc, d), count, band[0], band[1], glass, mid - c, gap=0.1 if count > 1 else 0.0)
        if roof is not None:
            xs = [p[0] for p in top]; zs = [p[2] for p in top]
            y = top[0][1]
            self.box(((min(xs) + max(xs)) / 2, y + roof_t / 2, (min(zs) + max(zs)) / 2),
                     (max(xs) - min(xs) + 2 * overhang, roof_t, max(zs) - min(zs) + 2 * overhang), roof)
        return bot, top

    def rock(self, centre, size, colour, rng, rough=0.22):
        """A boulder: a box whose corners are pulled about and whose top is shrunk, so it reads
        as broken stone rather than a block."""
        cx, cy, cz = centre
        sx, sy, sz = (s / 2 for s in size)
        j = lambda s: s * rng.uniform(-rough, rough)
        corners = {}
        for ix in (-1, 1):
            for iy in (-1, 1):
                for iz in (-1, 1):
                    k = 0.62 if iy > 0 else 1.0
                    corners[ix, iy, iz] = (cx + ix * sx * k + j(sx), cy + iy * sy + j(sy), cz + iz * sz * k + j(sz))
        c = V(cx, cy, cz)
        faces = [[(-1, -1, -1), (1, -1, -1), (1, 1, -1), (-1, 1, -1)], [(1, -1, 1), (-1, -1, 1), (-1, 1, 1), (1, 1, 1)],
                 [(-1, -1, 1), (-1, -1, -1), (-1, 1, -1), (-1, 1, 1)], [(1, -1, -1), (1, -1, 1), (1, 1, 1), (1, 1, -1)],
                 [(-1, 1, -1), (1, 1, -1), (1, 1, 1), (-1, 1, 1)]]
        colour = as_colour(colour)
        for f in faces:
            q = [corners[k] for k in f]
            shade = 0.9 + 0.1 * (f[2][1] > 0 and f[0][1] > 0)
            self.quad(*q, colour * shade, mean(q) - c)

    def rail(self, points, height, colour, post_every=1, w=0.035):
        """Posts on every `post_every`-th point of a deck-edge polyline and a top rail through them."""
        pts = [vec(p) for p in points]
        tops = [p + (0, height, 0) for p in pts]
        for i, p in enumerate(pts):
            if i % post_every == 0 or i == len(pts) - 1:
                self.beam(p, tops[i], w, colour)
        for a, b in zip(tops, tops[1:]):
            self.beam(a, b, w, colour)

    # -- output ------------------------------------------------------------------------------
    def shade(self, deck_y, strength=0.3):
        """Contact shading where upright parts meet the deck."""
        for p, col, _ in self.tris:
            for i in range(3):
                h = p[i][1] - deck_y
                if h > -0.01:
                    col[i] *= 1.0 - strength * math.exp(-max(h, 0.0) / 0.22)

    def triangle_count(self):
        return len(self.tris)

    def write(self, path, scale=None):
        """Writes the mesh file. With `scale`, the model (built in metres) is divided by it, for
        an object placed at that scale: a land slab keeps its collider's size, the look its own
        proportions (the renderer's normal matrix undoes the squash of the normals)."""
        rows = []
        for p, col, out in self.tris:
            n = cross(p[1] - p[0], p[2] - p[0])
            if dot(n, out) < 0:
                p = [p[0], p[2], p[1]]
                col = [col[0], col[2], col[1]]
                n = -n
            if scale:
                n = V(a * k for a, k in zip(n, scale))
                p = [V(round(x, 4) / k + 0.0 for x, k in zip(q, scale)) for q in p]
            else:
                p = [V(round(x, 4) + 0.0 for x in q) for q in p]
            n = unit(n)
            for i in range(3):
                c = tuple(min(max(round(x * 255), 0), 255) for x in col[i])
                rows.append((tuple(p[i]), tuple(round(x, 4) + 0.0 for x in n), c))
        index, vertices, indices = {}, [], []
        for r in rows:
            if r not in index:
                index[r] = len(vertices)
                vertices.append(r)
            indices.append(index[r])
        out = bytearray(b"HPM1" + struct.pack("<II", len(vertices), len(indices)))
        for pos, nrm, c in vertices:
            nrm = unit(nrm)
            out += struct.pack("<6f4B", *pos, *nrm, *c, 255)
        out += struct.pack("<%dI" % len(indices), *indices)
        with open(path, "wb") as f:
            f.write(out)
        return len(vertices), len(indices) // 3


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


class Hull:
    """A hull lofted through stations from transom (u = 0) to stem (u = 1): half-breadth that
    narrows to the stem, a sheer that rises forward, topsides that flare out above the
    waterline, a V bottom with its chine, and a forefoot cut away towards the stem."""

    def __init__(self, length, beam, deck, keel, waterline=0.0, z=0.0, stations=16, transom=0.86,
                 bow_start=0.5, sheer=0.25, flare=0.12, deadrise=0.4, bulwark=0.0,
                 bands=None, bottom="#7a2620", topside="#ffffff", deck_colour="#b98a57", forefoot=0.8,
                 forecastle=None):
        self.L, self.B, self.deck, self.keel, self.wl, self.z = length, beam, deck, keel, waterline, z
        self.n, self.transom, self.bow_start, self.sheer = stations, transom, bow_start, sheer
        self.flare, self.deadrise, self.bulwark, self.forefoot = flare, deadrise, bulwark, forefoot
        self.forecastle = forecastle  # (from u, height): the deck steps up there to the bow
        # bands: [(from height, colour)] above the waterline, lowest first
        self.bands = bands or []
        self.bottom, self.topside, self.deck_colour = rgb(bottom), rgb(topside), rgb(deck_colour)

    def station(self, u):
        taper = self.transom + (1 - self.transom) * smooth(u / 0.3)
        if u > self.bow_start:
            taper *= math.sqrt(max(0.0, 1 - ((u - self.bow_start) / (1 - self.bow_start)) ** 2))
        half = max(self.B / 2 * taper, 0.015)
        top = self.deck + self.sheer * max(0.0, (u - 0.3) / 0.7) ** 2
        if self.forecastle and u >= self.forecastle[0]:
            top += self.forecastle[1]
        keel = self.keel
        if u > 0.55:
            keel += self.forefoot * (self.wl + 0.05 - self.keel) * ((u - 0.55) / 0.45) ** 2
        return half, top, keel

    def z_at(self, u):
        return self.z - self.L / 2 + u * self.L

    def section(self, u):
        """Starboard points keel -> deck edge -> bulwark top, with the colour of each segment above."""
        half, top, keel = self.station(u)
        wl = min(max(self.wl, keel), top)
        hwl = half / (1 + self.flare)
        chine_y = keel + (wl - keel) * min(0.85, self.deadrise * (0.6 + 0.8 * u))
        pts = [(0.0, keel), (hwl * 0.88, chine_y), (hwl, wl)]
        cols = [self.bottom, self.bottom]
        x_at = lambda h: hwl + (half - hwl) * ((h - wl) / (top - wl) if top > wl else 0.0)
        prev_colour = self.topside
        for h, colour in self.bands:
            h = min(max(h, wl), top)
            pts.append((x_at(h), h))
            cols.append(prev_colour)
            prev_colour = rgb(colour)
        pts.append((half, top))
        cols.append(prev_colour)
        return pts, cols, top

    def build(self, m, rails=None):
        us = [i / self.n for i in range(self.n + 1)]
        secs = [self.section(u) for u in us]
        zs = [self.z_at(u) for u in us]
        tops = [s[2] for s in secs]
        low = lambda y: 0.78 + 0.22 * smooth((y - self.wl) / 0.6)  # darker towards the water
        for i in range(self.n):
            (pa, ca, _), (pb, _, _) = secs[i], secs[i + 1]
            ymid = (self.keel + tops[i]) / 2
            for j in range(len(pa) - 1):
                for s in (1, -1):
                    a = (s * pa[j][0], pa[j][1], zs[i]); b = (s * pb[j][0], pb[j][1], zs[i + 1])
                    c = (s * pb[j + 1][0], pb[j + 1][1], zs[i + 1]); d = (s * pa[j + 1][0], pa[j + 1][1], zs[i])
                    mid = mean([a, b, c, d])
                    out = mid - V(0, ymid, mid[2])
                    colour = ca[j]
                    cs = [colour * low(p[1]) for p in (a, b, c, d)]
                    m.quad(a, b, c, d, colour, out, cs)
        # Bulwark: the topsides carried up above the deck, with its inner face and capping.
        if self.bulwark > 0:
            top_col = secs[0][1][-1]
            for i in range(self.n):
                ha, hb = secs[i][0][-1][0], secs[i + 1][0][-1][0]
                ya, yb = tops[i], tops[i + 1]
                t = 0.06
                for s in (1, -1):
                    o = [(s * ha, ya, zs[i]), (s * hb, yb, zs[i + 1]),
                         (s * hb, yb + self.bulwark, zs[i + 1]), (s * ha, ya + self.bulwark, zs[i])]
                    inn = [(s * max(ha - t, 0.0), ya, zs[i]), (s * max(hb - t, 0.0), yb, zs[i + 1]),
                           (s * max(hb - t, 0.0), yb + self.bulwark, zs[i + 1]), (s * max(ha - t, 0.0), ya + self.bulwark, zs[i])]
                    m.quad(*o, top_col, (s, 0, 0))
                    m.quad(*inn, top_col * 0.85, (-s, 0, 0))
                    m.quad(o[3], o[2], inn[2], inn[3], top_col * 1.05, (0, 1, 0))
        # Deck, across at the deck edge of each station.
        for i in range(self.n):
            ha, hb = secs[i][0][-1][0], secs[i + 1][0][-1][0]
            if self.bulwark > 0:
                ha, hb = max(ha - 0.06, 0.0), max(hb - 0.06, 0.0)
            m.quad((-ha, tops[i], zs[i]), (ha, tops[i], zs[i]), (hb, tops[i + 1], zs[i + 1]),
                   (-hb, tops[i + 1], zs[i + 1]), self.deck_colour, (0, 1, 0))
        # Transom and the narrow stem, closed with horizontal bands port to starboard.
        for idx, out in ((0, (0, 0, -1)), (self.n, (0, 0, 1))):
            pts, cols, top = secs[idx]
            z = zs[idx]
            for j in range(len(pts) - 1):
                (x0, y0), (x1, y1) = pts[j], pts[j + 1]
                m.quad((-x0, y0, z), (x0, y0, z), (x1, y1, z), (-x1, y1, z), cols[j], out)
            if self.bulwark > 0:
                x = pts[-1][0]
                m.quad((-x, top, z), (x, top, z), (x, top + self.bulwark, z), (-x, top + self.bulwark, z), cols[-1], out)
        return secs, zs, tops

    def edge(self, u0, u1, inset=0.08, count=8, lift=0.0):
        """Points along the starboard deck edge between u0 and u1 (for rails and fenders)."""
        pts = []
        for k in range(count + 1):
            u = u0 + (u1 - u0) * k / count
            half, top, _ = self.station(u)
            pts.append((max(half - inset, 0.0), top + lift, self.z_at(u)))
        return pts

    def deck_y(self, u):
        return self.station(u)[1]


def mirror(points):
    return [(-x, y, z) for x, y, z in points]
