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

