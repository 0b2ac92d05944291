# Writes the greyscale detail textures laid over the baked vertex colours of quays, rock, piers and
# hulls (assets/textures/detail_*.png). Each tiles seamlessly and averages mid grey, so the shader's
# "times two" leaves a surface's colour as it was once the mip-maps have blurred it into the distance.
# Only the standard library, and a fixed seed: the same files every run.
import math, random, struct, sys, zlib

SIZE = 128


def png(path, w, h, grey):
    raw = b''.join(b'\x00' + bytes(grey[y * w:(y + 1) * w]) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 0, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def lattice(rng, nx, ny):
    return [[rng.random() * 2.0 - 1.0 for _ in range(nx)] for _ in range(ny)]


def smooth(t): return t * t * (3.0 - 2.0 * t)


def value_noise(rng, cells_x, cells_y):
    """Periodic value noise over the tile: cells_x by cells_y lattice cells, values in -1..1."""
    g = lattice(rng, cells_x, cells_y)
    out = [0.0] * (SIZE * SIZE)
    for y in range(SIZE):
        fy = y * cells_y / SIZE
        y0 = int(fy); ty = smooth(fy - y0)
        r0, r1 = g[y0 % cells_y], g[(y0 + 1) % cells_y]
        for x in range(SIZE):
            fx = x * cells_x / SIZE
            x0 = int(fx); tx = smooth(fx - x0)
            a = r0[x0 % cells_x] + (r0[(x0 + 1) % cells_x] - r0[x0 % cells_x]) * tx
            b = r1[x0 % cells_x] + (r1[(x0 + 1) % cells_x] - r1[x0 % cells_x]) * tx
            out[y * SIZE + x] = a + (b - a) * ty
    return out


def octaves(rng, base_x, base_y, count, falloff=0.5):
    total = [0.0] * (SIZE * SIZE)
    amp = 1.0
    for i in range(count):
        layer = value_noise(rng, base_x << i, base_y << i)
        for k in range(SIZE * SIZE):
            total[k] += layer[k] * amp
        amp *= falloff
    return total


def finish(values, contrast):
    """Centres on mid grey and scales the spread to +-contrast (a share of the colour)."""
    mean = sum(values) / len(values)
    peak = max(abs(v - mean) for v in values) or 1.0
    return [max(0, min(255, round(128 + 127 * contrast * (v - mean) / peak))) for v in values]


def concrete(rng):
    fine = octaves(rng, 16, 16, 3)
    blotch = octaves(rng, 4, 4, 2)
    # A few dark pits, as in poured and weathered concrete.
    pits = [0.0] * (SIZE * SIZE)
    for _ in range(60):
        px, py = rng.randrange(SIZE), rng.randrange(SIZE)
        pits[py * SIZE + px] = -1.6
    return finish([f * 0.45 + b + p for f, b, p in zip(fine, blotch, pits)], 0.10)


def rock(rng):
    base = octaves(rng, 4, 4, 5, 0.55)
    # Ridges (folded noise) read as cracks and facets.
    ridge = octaves(rng, 8, 8, 2)
    return finish([b - 0.6 * abs(r) for b, r in zip(base, ridge)], 0.13)


def wood(rng):
    planks = 4  # boards across the tile, lengthwise along x (a tile of 4 m lines them up with the pier's)
    grain = octaves(rng, 2, 32, 2)
    knots = octaves(rng, 8, 8, 1)
    tone = [rng.random() * 2.0 - 1.0 for _ in range(planks)]
    out = []
    for y in range(SIZE):
        board = y * planks // SIZE
        edge = (y * planks) % SIZE  # position within the board, in 1/planks of a pixel
        gap = edge < planks or edge >= SIZE - planks
        for x in range(SIZE):
            k = y * SIZE + x
            v = 0.5 * tone[board] + 0.6 * grain[k] + 0.25 * knots[k]
            out.append(v - 2.0 if gap else v)
    return finish(out, 0.14)


def steel(rng):
    # Faint vertical run streaks (varying along x, long along y) and plate seams.
    streaks = octaves(rng, 32, 2, 2)
    mottle = octaves(rng, 8, 8, 2)
    out = []
    for y in range(SIZE):
        seam = y % 64 == 0
        for x in range(SIZE):
            k = y * SIZE + x
            v = streaks[k] + 0.5 * mottle[k]
            out.append(v - 1.2 if seam else v)
    return finish(out, 0.08)


def main():
    out = sys.argv[1]
    for name, make in (('concrete', concrete), ('rock', rock), ('wood', wood), ('steel', steel)):
        png(f'{out}/detail_{name}.png', SIZE, SIZE, make(random.Random('detail_' + name)))


if __name__ == '__main__':
    main()
