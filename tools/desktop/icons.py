# Writes the game's icon at the desktop's sizes (plain Python 3, no packages):
#   python3 tools/desktop/icons.py dist/icons assets/textures
# gives dist/icons/hicolor/NxN/apps/com.harborpilot.game.png and the window's
# assets/textures/app_icon.png. The drawing is made here, nothing is traced or copied.
import math, os, struct, sys, zlib

APP_ID = 'com.harborpilot.game'
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]

def png(path, w, h, px):
    raw = b''.join(b'\x00' + bytes(px[y*w*4:(y+1)*w*4]) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'wb').write(data)

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))

SKY_TOP, SKY_LOW = (0.99, 0.72, 0.38), (0.98, 0.88, 0.62)
SEA_TOP, SEA_LOW = (0.10, 0.47, 0.66), (0.03, 0.20, 0.36)
HULL, CABIN, STRIPE, FUNNEL = (0.95, 0.96, 0.97), (0.99, 0.99, 1.0), (0.80, 0.16, 0.14), (0.14, 0.16, 0.20)

def inside_rounded_square(u, v, r=0.2):
    qx = abs(u - 0.5) - (0.5 - r); qy = abs(v - 0.5) - (0.5 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r <= 0

def shade(u, v):
    """Colour at (u, v) in 0..1, v down, or None outside the tile."""
    if not inside_rounded_square(u, v): return None
    horizon = 0.58 + 0.025 * math.sin(u * 2 * math.pi * 2.0)
    # The ship: a hull that tapers to the bow (right), a cabin and a funnel above it.
    hull_top, hull_bottom = 0.56, 0.66
    if hull_top <= v <= hull_bottom:
        t = (v - hull_top) / (hull_bottom - hull_top)
        left, right = 0.20 + 0.05 * t, 0.84 - 0.12 * t
        if left <= u <= right: return STRIPE if v > 0.62 else HULL
    if 0.36 <= v < hull_top and 0.30 <= u <= 0.62:
        if 0.42 <= v <= 0.47 and (0.35 <= u <= 0.42 or 0.46 <= u <= 0.53): return SEA_LOW  # windows
        return CABIN
    if 0.24 <= v < 0.36 and 0.40 <= u <= 0.48: return FUNNEL if v < 0.29 else STRIPE
    if v < horizon:
        return mix(SKY_TOP, SKY_LOW, v / horizon) + (1.0,)
    sea = mix(SEA_TOP, SEA_LOW, (v - horizon) / (1 - horizon))
    crest = 0.5 + 0.5 * math.sin(u * 2 * math.pi * 3 + v * 40)
    return mix(sea, (0.55, 0.80, 0.90), 0.18 * crest * (1 - v)) + (1.0,)

def render(size, ss=4):
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    c = shade((x + (sx + 0.5) / ss) / size, (y + (sy + 0.5) / ss) / size)
                    if c:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
            if acc[3]:
                i = (y * size + x) * 4
                px[i:i+4] = bytes([min(255, int(acc[k] / acc[3] * 255 + 0.5)) for k in range(3)] +
                                  [int(acc[3] / (ss * ss) * 255 + 0.5)])
    return px

icons, textures = sys.argv[1], sys.argv[2]
for size in SIZES:
    px = render(size, 4 if size <= 128 else 2)
    png(f'{icons}/hicolor/{size}x{size}/apps/{APP_ID}.png', size, size, px)
    if size == 64: png(f'{textures}/app_icon.png', size, size, px)
