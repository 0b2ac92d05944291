# Writes the front-end sprites (white shapes, tinted by the images' colours; the coin in gold).
import math, struct, zlib, sys
OUT = sys.argv[1]

def png(name, w, h, px):
    raw = b''.join(b'\x00' + bytes(px[y*w*4:(y+1)*w*4]) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(f'{OUT}/{name}.png', 'wb').write(data)

def render(name, w, h, shade, ss=3):
    px = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    u = (x + (sx + 0.5) / ss) / w
                    v = (y + (sy + 0.5) / ss) / h
                    c = shade(u, v)
                    if c:
                        a = c[3]
                        acc[0] += c[0] * a; acc[1] += c[1] * a; acc[2] += c[2] * a; acc[3] += a
            n = ss * ss
            a = acc[3] / n
            i = (y * w + x) * 4
            if a > 0:
                px[i:i+4] = bytes([min(255, int(acc[0] / acc[3] * 255)), min(255, int(acc[1] / acc[3] * 255)),
                                   min(255, int(acc[2] / acc[3] * 255)), min(255, int(a * 255))])
    png(name, w, h, px)

def rrect(px, py, w, h, r):
    # inside test for a rounded rectangle in pixel units
    qx = abs(px - w / 2) - (w / 2 - r); qy = abs(py - h / 2) - (h / 2 - r)
    d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d <= 0

def rounded(w, h, r, gradient=0.12):
    def f(u, v):
        if not rrect(u * w, v * h, w, h, r): return None
        g = 1.0 - gradient * v
        return (g, g, g, 1.0)
    return f

render('ui_pill', 192, 64, rounded(192, 64, 32))
render('ui_card', 320, 240, rounded(320, 240, 22, 0.05))
render('ui_tile', 160, 160, rounded(160, 160, 26))
render('ui_circle', 96, 96, lambda u, v: (1, 1, 1, 1) if math.hypot(u - .5, v - .5) <= .5 else None)

def lock(u, v):
    x, y = u * 128, v * 128
    if rrect(x - 24, y - 56, 80, 60, 10) and 24 <= x <= 104 and 56 <= y <= 116:
        # keyhole
        if math.hypot(x - 64, y - 80) <= 8 or (60 <= x <= 68 and 80 <= y <= 100): return None
        return (1, 1, 1, 1)
    d = math.hypot(x - 64, y - 56)
    if 20 <= d <= 31 and y <= 60: return (1, 1, 1, 1)
    return None
render('icon_lock', 128, 128, lock)

def coin(u, v):
    d = math.hypot(u - .5, v - .5)
    if d > .5: return None
    if d > .44: return (0.80, 0.55, 0.10, 1)
    if d > .40: return (1.0, 0.86, 0.35, 1)
    if d > .36: return (0.86, 0.62, 0.12, 1)
    # an anchor-like bar stamped in the middle
    if abs(u - .5) < .05 and .28 < v < .72: return (0.85, 0.60, 0.12, 1)
    if abs(v - .36) < .04 and .36 < u < .64: return (0.85, 0.60, 0.12, 1)
    if .62 < v < .72 and .30 < u < .70 and abs(math.hypot(u - .5, v - .48) - .22) < .04: return (0.85, 0.60, 0.12, 1)
    shine = 1.0 - 0.25 * v
    return (1.0 * shine + 0.0, 0.78 * shine + 0.05, 0.22, 1)
render('icon_coin', 128, 128, coin)

def chevron(right):
    def f(u, v):
        x = u if right else 1 - u
        # two thick strokes meeting at (0.68, 0.5)
        def seg(ax, ay, bx, by, t):
            dx, dy = bx - ax, by - ay
            k = max(0, min(1, ((x - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - (ax + k * dx), v - (ay + k * dy)) <= t
        if seg(.36, .2, .66, .5, .09) or seg(.66, .5, .36, .8, .09): return (1, 1, 1, 1)
        return None
    return f
render('icon_arrow_right', 128, 128, chevron(True))
render('icon_arrow_left', 128, 128, chevron(False))

def play(u, v):
    # a play triangle
    if u < .3 or u > .78: return None
    half = (.78 - u) / .48 * .30
    return (1, 1, 1, 1) if abs(v - .5) <= half else None
render('icon_play', 96, 96, play)


# In-game icons ----------------------------------------------------------------------------------

def seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    k = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + k * dx), y - (ay + k * dy))

def polygon_inside(x, y, pts):
    inside = False
    for i in range(len(pts)):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay): inside = not inside
    return inside

STAR = [(.5 + (.48 if i % 2 == 0 else .2) * math.sin(i * math.pi / 5),
         .53 - (.48 if i % 2 == 0 else .2) * math.cos(i * math.pi / 5)) for i in range(10)]

def star(u, v):
    # a medal star, gold with a darker rim and a lit upper half
    if not polygon_inside(u, v, STAR): return None
    rim = min(seg_dist(u, v, *STAR[i], *STAR[(i + 1) % 10]) for i in range(10))
    if rim < .035: return (0.86, 0.55, 0.05, 1)
    g = 1.0 if v < .5 else 0.88
    return (1.0 * g, 0.82 * g, 0.2 * g, 1)
render('icon_star', 128, 128, star)

def star_outline(u, v):
    # an empty medal slot: the star's outline, tinted by the image
    rim = min(seg_dist(u, v, *STAR[i], *STAR[(i + 1) % 10]) for i in range(10))
    if rim < .04: return (1, 1, 1, 1)
    if polygon_inside(u, v, STAR): return (1, 1, 1, 0.25)
    return None
render('icon_star_empty', 128, 128, star_outline)

def fuel_can(u, v):
    # a jerrycan: body with a cross-brace, a handle and a spout
    x, y = u * 128, v * 128
    if rrect(x - 26, y - 34, 76, 88, 10):
        if seg_dist(x, y, 36, 46, 90, 110) < 4 or seg_dist(x, y, 90, 46, 36, 110) < 4: return (0.55, 0.0, 0.0, 1)
        return (0.92, 0.16, 0.12, 1)
    if 40 <= x <= 74 and 16 <= y <= 34 and not (48 <= x <= 66 and 22 <= y <= 34): return (0.92, 0.16, 0.12, 1)
    if seg_dist(x, y, 88, 30, 104, 14) < 6: return (0.75, 0.75, 0.78, 1)
    return None
render('icon_fuel', 128, 128, fuel_can)

def horn(u, v):
    # a ship's horn: a flaring trumpet with three sound arcs
    x, y = u, v
    if .14 <= x <= .56:
        half = .07 + (x - .14) / .42 * .24
        if abs(y - .5) <= half: return (1, 1, 1, 1)
    if .08 <= x <= .16 and abs(y - .5) <= .1: return (1, 1, 1, 1)
    for r in (.2, .3):
        d = math.hypot(x - .5, y - .5)
        if abs(d - r) < .03 and x > .6 and abs(y - .5) < r * .75: return (1, 1, 1, 1)
    return None
render('icon_horn', 128, 128, horn)

def camera(u, v):
    x, y = u * 128, v * 128
    if rrect(x - 14, y - 38, 100, 66, 10):
        d = math.hypot(x - 64, y - 71)
        if d < 14: return (1, 1, 1, 0.0)
        if d < 22: return None
        return (1, 1, 1, 1)
    if rrect(x - 42, y - 28, 44, 16, 4): return (1, 1, 1, 1)
    return None
render('icon_camera', 128, 128, camera)

def pause(u, v):
    if .24 <= v <= .76 and (.28 <= u <= .43 or .57 <= u <= .72): return (1, 1, 1, 1)
    return None
render('icon_pause', 128, 128, pause)

def captain(u, v):
    # a captain's face under a white peaked cap, a grey beard, on a round badge
    d = math.hypot(u - .5, v - .5)
    if d > .5: return None
    if d > .46: return (0.07, 0.2, 0.32, 1)
    if .18 < v < .36 and abs(u - .5) < .3 - (.36 - v) * .6: return (0.98, 0.98, 0.98, 1)   # crown
    if .34 <= v < .40 and abs(u - .5) < .27: return (0.1, 0.12, 0.2, 1)                 # band
    if .24 < v < .32 and abs(u - .5) < .05: return (1.0, 0.8, 0.2, 1)                   # badge
    if .40 <= v < .44 and .3 < u < .62: return (0.1, 0.12, 0.2, 1)                      # peak
    face = math.hypot((u - .5) / .2, (v - .58) / .22)
    if face <= 1:
        if v > .64 and face > .35: return (0.78, 0.78, 0.8, 1)                          # beard
        if abs(v - .54) < .025 and (abs(u - .42) < .025 or abs(u - .58) < .025): return (0.1, 0.1, 0.15, 1)
        return (0.96, 0.78, 0.62, 1)
    if v > .78: return (0.07, 0.2, 0.42, 1)                                              # jacket
    return (0.45, 0.7, 0.9, 1)
render('icon_captain', 128, 128, captain)

def ship_wheel(u, v):
    # a round ship's wheel: rim, eight spokes with handles, hub; white, tinted by the image
    x, y = (u - .5) * 2, (v - .5) * 2
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    k = (a / (math.pi / 4)) % 1.0
    on_spoke = min(k, 1 - k) * (math.pi / 4) * r < .045
    if r <= .16: return (1, 1, 1, 1) if r > .07 else (0.8, 0.8, 0.8, 1)
    if .62 <= r <= .76: return (1, 1, 1, 1)
    if on_spoke and r < .62: return (0.92, 0.92, 0.92, 1)
    if on_spoke and .76 < r and min(k, 1 - k) * (math.pi / 4) * r < .07 and r < .98: return (1, 1, 1, 1)
    return None
render('ui_ship_wheel', 256, 256, ship_wheel, ss=2)

def turn_phone(u, v):
    # a phone on its side with an arrow curling round it
    x, y = u * 128, v * 128
    if rrect(x - 30, y - 18, 68, 92, 10) and not rrect(x - 36, y - 26, 56, 72, 4): return (1, 1, 1, 1)
    d = math.hypot(x - 64, y - 64)
    a = math.degrees(math.atan2(y - 64, x - 64))
    if abs(d - 56) < 4 and -150 < a < -40: return (1, 1, 1, 1)
    if polygon_inside(x, y, [(100, 10), (112, 34), (88, 34)]): return (1, 1, 1, 1)
    return None
render('icon_turn_phone', 128, 128, turn_phone)
