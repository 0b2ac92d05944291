#!/usr/bin/env python3
"""The game's boats, the plane and the set pieces, built from lofted hulls and simple solids
into assets/meshes/NAME.mesh. Each model sits in its object's own axes (the template's root),
so it lines up with the colliders and buoyancy probes the template already has; only the look
comes from here.

    python3 tools/models/make.py [OUTDIR]      (default assets/meshes; scripts/make-assets models)
"""
import math
import os
import random
import sys

from harbour import breakwater, crane, parking_bay, quay, warehouse
from scenery import beach, buoy, lawn, pier, quay_lamp, cliff, rock_clump, runway, shore, town, tree
from shapes import V, Hull, Model, mean, mirror

GLASS = "#1e2a36"
STEEL = "#d4d8dc"


def rails_both(m, pts, height, colour, post_every=2):
    m.rail(pts, height, colour, post_every)
    m.rail(mirror(pts), height, colour, post_every)


def harbour_launch():
    """Player 1: a small open launch, white with a red sheer stripe, a blue wheelhouse aft of
    midships and rails round the foredeck."""
    m = Model()
    h = Hull(5.6, 2.2, 0.5, -0.5, waterline=0.0, sheer=0.28, flare=0.14, bulwark=0.12,
             bands=[(0.06, "#f2f2ee"), (0.3, "#c0392b"), (0.4, "#f2f2ee")],
             bottom="#8a2b22", topside="#f2f2ee", deck_colour="#b98a57")
    h.build(m)
    m.house((0, 1.0, -0.6), (1.4, 1.0, 1.6), "#1f5f8b", GLASS, top_scale=(0.9, 0.8), top_shift=-0.15,
            side=2, front=2, back=1, band=(0.42, 0.88), roof="#f2f2ee", overhang=0.12)
    m.cylinder((0, 1.55, -1.0), (0, 2.3, -1.0), 0.035, 0.025, STEEL, segments=6)
    m.cylinder((0, 2.3, -1.0), (0, 2.4, -1.0), 0.07, 0.07, "#ffe9a8", segments=6)
    rails_both(m, h.edge(0.55, 0.98, inset=0.1, count=6, lift=0.12), 0.35, STEEL)
    m.box((0, 0.62, -2.4), (1.2, 0.25, 0.5), "#7a5a38")  # stern locker and seat
    m.shade(0.5)
    return m


def pilot_boat():
    """Player 2: a dark pilot boat with a black rubbing fender, an orange wheelhouse well forward,
    a white roof with rails and a mast."""
    m = Model()
    h = Hull(7.2, 2.4, 0.5, -0.55, waterline=0.0, sheer=0.3, flare=0.1, deadrise=0.45, bulwark=0.08,
             bands=[(0.36, "#161616"), (0.52, "#1d2b3c")], bottom="#5e1f1a", topside="#1d2b3c",
             deck_colour="#8a8f94")
    h.build(m)
    # The fender: a thick black tube along the sheer.
    for side in (1, -1):
        pts = [(side * (x + 0.1), 0.44, z) for x, _, z in h.edge(0.02, 0.9, inset=0.0, count=10)]
        for a, b in zip(pts, pts[1:]):
            m.cylinder(a, b, 0.11, 0.11, "#161616", segments=6, caps=(False, False))
    m.house((0, 1.1, 0.3), (1.7, 1.15, 2.2), "#ef7a1a", GLASS, top_scale=(0.9, 0.85), top_shift=-0.2,
            side=3, front=3, back=2, band=(0.45, 0.88), roof="#f4f4f0", overhang=0.1)
    rails_both(m, [(0.7, 1.78, -0.6), (0.7, 1.78, 0.4), (0.7, 1.78, 1.2)], 0.25, STEEL, 1)
    m.cylinder((0, 1.75, 0.0), (0, 2.8, 0.0), 0.05, 0.035, "#f4f4f0", segments=6)
    m.box((0, 2.45, 0.0), (0.9, 0.05, 0.06), "#f4f4f0")  # yard for the lights
    m.box((0, 0.62, -2.6), (1.6, 0.18, 0.6), "#5b6066")  # aft deck locker
    m.shade(0.5)
    return m


def motor_yacht():
    """Player 3: a white motor yacht: a long saloon with a dark glass band, a raked windscreen,
    a flybridge with a navy bimini and a radar arch, and a swim platform."""
    m = Model()
    h = Hull(8.4, 2.8, 0.55, -0.55, waterline=0.05, sheer=0.32, flare=0.12, deadrise=0.45, bulwark=0.1,
             bands=[(0.12, "#16345c"), (0.28, "#fbfbf7")], bottom="#16345c", topside="#fbfbf7",
             deck_colour="#c49a63")
    h.build(m)
    m.house((0, 1.05, -0.5), (2.2, 0.95, 4.2), "#f3efe4", GLASS, top_scale=(0.93, 0.82), top_shift=-0.3,
            side=4, front=3, back=2, band=(0.3, 0.9))
    m.box((0, 1.6, -0.9), (2.0, 0.14, 3.0), "#fbfbf7")  # flybridge deck
    m.box((0, 1.9, -0.2), (0.9, 0.45, 0.5), "#fbfbf7", top_scale=(0.9, 0.6))  # helm console
    for x in (-0.85, 0.85):
        for z in (-1.9, -0.3):
            m.beam((x, 1.67, z), (x, 2.28, z), 0.04, STEEL)
    m.box((0, 2.3, -1.1), (1.9, 0.06, 1.8), "#16345c")  # bimini
    m.box((0, 2.42, -1.1), (0.7, 0.12, 0.2), "#e8e8e8")  # radar scanner
    rails_both(m, h.edge(0.55, 0.97, inset=0.1, count=6, lift=0.1), 0.4, STEEL)
    rails_both(m, [(0.95, 1.67, -2.3), (0.95, 1.67, -1.0), (0.95, 1.67, 0.5)], 0.35, STEEL, 1)
    m.box((0, 0.25, -4.4), (2.4, 0.08, 0.6), "#c49a63")  # swim platform
    m.shade(0.55)
    return m


def trawler():
    """Player 4: a red fishing trawler with a high forecastle, the wheelhouse forward, a mast and
    boom, a net drum and a yellow gantry over the stern."""
    m = Model()
    h = Hull(9.0, 3.2, 0.65, -0.65, waterline=0.05, sheer=0.45, flare=0.1, deadrise=0.3, bulwark=0.35,
             transom=0.8, bands=[(0.5, "#222222"), (0.64, "#8c2a22")], bottom="#2a2a2a", topside="#8c2a22",
             deck_colour="#6d6a5f", forefoot=0.6, forecastle=(0.75, 0.55))
    h.build(m)
    m.house((0, 1.5, 1.3), (2.2, 1.5, 2.0), "#f1eee6", GLASS, top_scale=(0.95, 0.9), top_shift=0.05,
            side=2, front=3, back=2, band=(0.5, 0.85), roof="#2f5d3a", overhang=0.12, roof_t=0.12)
    m.cylinder((0, 2.36, 1.6), (0, 4.5, 1.6), 0.07, 0.05, "#e6e2d8", segments=6)
    m.beam((0, 4.2, 1.6), (0, 2.6, -0.6), 0.06, "#e6e2d8")  # boom
    m.box((0, 4.0, 1.6), (1.2, 0.06, 0.06), "#e6e2d8")  # crosstree
    m.cylinder((-0.9, 1.05, -1.6), (0.9, 1.05, -1.6), 0.4, 0.4, "#2c6a8a", segments=10)  # net drum
    for x in (-0.9, 0.9):
        m.box((x * 1.05, 0.85, -1.6), (0.08, 0.4, 0.5), "#2c2c2c")
    for x in (-1.3, 1.3):
        m.cylinder((x, 0.7, -3.7), (x * 0.92, 3.3, -3.7), 0.09, 0.07, "#e0a21c", segments=6)
    m.cylinder((-1.3, 3.3, -3.7), (1.3, 3.3, -3.7), 0.1, 0.1, "#e0a21c", segments=6)
    m.shade(0.65)
    return m


def tug():
    """Player 5: a harbour tug: black hull, red boot top, fenders all round, a white deckhouse
    with the wheelhouse on top glazed all round, and a yellow funnel with a black top."""
    m = Model()
    h = Hull(7.6, 3.4, 0.65, -0.7, waterline=0.05, sheer=0.5, flare=0.08, deadrise=0.25, bulwark=0.25,
             transom=0.7, bow_start=0.45, bands=[(0.4, "#1b1b1d")], bottom="#a3221b", topside="#1b1b1d",
             deck_colour="#55504a", forefoot=0.5)
    h.build(m)
    for side in (1, -1):
        pts = [(side * (x + 0.08), y - 0.1, z) for x, y, z in h.edge(0.0, 0.97, inset=0.0, count=12)]
        for a, b in zip(pts, pts[1:]):
            m.cylinder(a, b, 0.16, 0.16, "#2a2a2a", segments=6, caps=(False, False))
    m.cylinder((-0.6, 0.75, 3.72), (0.6, 0.75, 3.72), 0.28, 0.28, "#2a2a2a", segments=8)  # bow fender
    m.house((0, 1.2, 0.2), (2.4, 1.1, 3.0), "#f0ece2", GLASS, top_scale=(1.0, 1.0), top_shift=0.0,
            side=3, front=0, back=2, band=(0.5, 0.8))
    m.house((0, 2.3, 0.6), (2.0, 1.0, 1.6), "#f0ece2", GLASS, top_scale=(1.06, 1.1), top_shift=0.05,
            side=2, front=3, back=2, band=(0.35, 0.9), roof="#a3221b", overhang=0.1, roof_t=0.12)
    m.cylinder((0, 1.75, -1.2), (0, 3.15, -1.3), 0.38, 0.34, "#e0a21c", segments=10, squash=0.8)
    m.cylinder((0, 3.15, -1.3), (0, 3.35, -1.32), 0.34, 0.34, "#1b1b1d", segments=10, squash=0.8)
    m.cylinder((0, 2.85, 0.6), (0, 3.8, 0.6), 0.05, 0.04, "#f0ece2", segments=6)
    m.cylinder((0, 0.7, -2.6), (0, 1.2, -2.6), 0.16, 0.12, "#e0a21c", segments=8)  # tow hook post
    m.box((0, 1.2, -2.6), (0.5, 0.1, 0.14), "#e0a21c")
    m.shade(0.65)
    return m


def launch_boat():
    """The computer's launch: an orange work boat with a black gunwale, a centre console under a
    navy T-top on two posts and a black outboard."""
    m = Model()
    h = Hull(5.0, 2.0, 0.45, -0.45, waterline=0.0, sheer=0.22, flare=0.14, deadrise=0.5, bulwark=0.1,
             bands=[(0.36, "#1c1c1c")], bottom="#4a4a4a", topside="#ff6a13", deck_colour="#d9d4c7")
    h.build(m)
    m.box((0, 0.9, 0.3), (0.8, 0.7, 0.6), "#f2f2ee", top_scale=(0.9, 0.7), top_shift=-0.08)
    m.window(((0.36, 1.1, 0.58), (-0.36, 1.1, 0.58), (-0.3, 1.23, 0.48), (0.3, 1.23, 0.48)), 0, 1, 0, 1, GLASS,
             (0, 0.5, 1))
    for x in (-0.8, 0.8):
        m.beam((x, 0.55, 0.5), (x, 1.5, 0.5), 0.05, "#c9c9c9")
        m.beam((x, 0.55, -1.1), (x, 1.5, -1.0), 0.05, "#c9c9c9")
    m.box((0, 1.5, -0.3), (1.7, 0.08, 2.0), "#14365c")
    m.box((0, 0.75, -2.52), (0.42, 0.55, 0.42), "#1c1c1c", top_scale=(0.85, 0.8))  # outboard
    m.box((0, 0.25, -2.6), (0.14, 0.5, 0.22), "#3b3b3b")
    m.shade(0.45)
    return m


def airboat():
    """The computer's motor boat: a green hull with a white deck, a console and a yellow seat
    (its outboard and fan are parts of their own, they turn)."""
    m = Model()
    h = Hull(5.6, 2.2, 0.5, -0.45, waterline=0.0, sheer=0.2, flare=0.12, deadrise=0.35, bulwark=0.08,
             bands=[(0.3, "#f2f2ee"), (0.38, "#2bb673")], bottom="#3a3a3a", topside="#2bb673",
             deck_colour="#f2f2ee")
    h.build(m)
    m.box((0, 0.95, 0.6), (0.9, 0.8, 0.7), "#f2f2ee", top_scale=(0.9, 0.6), top_shift=-0.1)
    m.window(((0.42, 1.36, 0.93), (-0.42, 1.36, 0.93), (-0.4, 1.62, 0.78), (0.4, 1.62, 0.78)), 0, 1, 0, 1,
             "#6fa8c8", (0, 0.5, 1))
    m.box((0, 0.8, -0.5), (1.2, 0.4, 0.6), "#e8c31d")
    m.box((0, 1.2, -0.75), (1.2, 0.5, 0.12), "#e8c31d")
    rails_both(m, h.edge(0.6, 0.96, inset=0.08, count=5, lift=0.08), 0.3, STEEL)
    m.shade(0.5)
    return m


def ferry():
    """The car ferry: a yellow hull with a black rubbing band, a car deck, a long saloon with a
    window band, an open upper deck with rails, the bridge forward, a red funnel and a stern ramp."""
    m = Model()
    h = Hull(12.0, 4.0, 0.6, -0.9, waterline=0.0, stations=18, sheer=0.35, flare=0.08, deadrise=0.25,
             bulwark=0.3, transom=0.92, bow_start=0.55, bands=[(0.42, "#1b1b1b"), (0.66, "#e8a317")],
             bottom="#8a2b22", topside="#e8a317", deck_colour="#5b5f66", forefoot=0.6)
    h.build(m)
    m.house((0, 1.55, -0.4), (3.5, 1.6, 6.4), "#f4f1e8", "#1d3b5c", top_scale=(1.0, 1.0), top_shift=0.0,
            side=7, front=4, back=4, band=(0.45, 0.78))
    m.box((0, 2.4, -1.2), (3.6, 0.1, 4.6), "#2e7d4f")  # upper deck
    m.house((0, 2.95, 1.4), (2.8, 1.0, 1.8), "#f4f1e8", "#1d3b5c", top_scale=(1.04, 1.1), top_shift=0.05,
            side=2, front=4, back=0, band=(0.4, 0.85), roof="#f4f1e8", overhang=0.1)
    rails_both(m, [(1.75, 2.45, -3.45), (1.75, 2.45, -2.4), (1.75, 2.45, -1.3), (1.75, 2.45, -0.2), (1.75, 2.45, 0.45)],
               0.45, STEEL, 1)
    m.rail([(-1.75, 2.45, -3.45), (0, 2.45, -3.45), (1.75, 2.45, -3.45)], 0.45, STEEL, 1)
    m.cylinder((0, 2.45, -1.6), (0, 4.4, -1.75), 0.5, 0.45, "#c0392b", segments=12, squash=0.75)
    m.cylinder((0, 4.4, -1.75), (0, 4.55, -1.77), 0.46, 0.46, "#141414", segments=12, squash=0.75)
    m.cylinder((0, 3.5, 1.6), (0, 5.0, 1.6), 0.06, 0.04, "#e6e2d8", segments=6)
    # Lifeboats on the upper deck, one each side.
    for x in (-1.3, 1.3):
        m.cylinder((x, 2.75, -2.9), (x, 2.75, -0.9), 0.28, 0.28, "#ff6a13", segments=8, squash=0.8)
    # The stern ramp, raised.
    m.box((0, 1.05, -6.05), (2.8, 0.9, 0.12), "#e8a317")
    m.shade(0.6)
    return m


def plane():
    """The light aircraft: a lofted white fuselage with a red cheat line, a high red wing with a
    little dihedral, the tail, a glazed cabin, struts and a tail-dragger's wheels."""
    m = Model()
    white, red = "#eef0f2", "#c0392b"
    # Fuselage: round sections, fat at the cabin, tapering to the tail.
    stations = [(-6.2, 0.12, 0.55), (-5.0, 0.3, 0.45), (-3.0, 0.55, 0.3), (-1.0, 0.8, 0.1), (1.0, 0.88, 0.05),
                (3.0, 0.85, 0.0), (4.6, 0.72, 0.0), (5.6, 0.5, 0.0), (6.0, 0.34, 0.0)]
    seg = 12
    rings = []
    for z, r, lift in stations:
        rings.append([(r * math.sin(2 * math.pi * k / seg), lift + r * math.cos(2 * math.pi * k / seg), z)
                      for k in range(seg)])
    for i in range(len(rings) - 1):
        for k in range(seg):
            a, b = rings[i][k], rings[i][(k + 1) % seg]
            c, d = rings[i + 1][(k + 1) % seg], rings[i + 1][k]
            mid = mean([a, b, c, d])
            axis = V(0.0, (stations[i][2] + stations[i + 1][2]) / 2, mid[2])
            y = mid[1] - axis[1]
            band = red if -0.25 < y < 0.05 and i >= 1 else white
            m.quad(a, b, c, d, band, mid - axis)
    for k in range(seg):  # close the tail
        m.tri((0, stations[0][2], stations[0][0]), rings[0][k], rings[0][(k + 1) % seg], white, (0, 0, -1))
    # Spinner.
    m.cylinder((0, 0, 6.0), (0, 0, 6.5), 0.34, 0.0, "#2b2b2b", segments=10)
    # Cabin glazing, both sides and the windscreen.
    for s in (1, -1):
        m.window(((s * 0.86, 0.3, 0.6), (s * 0.86, 0.3, 3.2), (s * 0.78, 0.72, 3.0), (s * 0.78, 0.72, 0.8)),
                 0.05, 0.95, 0.1, 0.9, "#1f3447", (s, 0.2, 0))
    m.window(((-0.6, 0.62, 3.9), (0.6, 0.62, 3.9), (0.45, 0.85, 3.3), (-0.45, 0.85, 3.3)), 0, 1, 0, 1, "#1f3447",
             (0, 0.6, 1))
    # High wing: a thin tapered slab with dihedral, just above the fuselage.
    for s in (1, -1):
        root, tip = (0.0, 0.98), (s * 6.5, 1.2)
        chord_r, chord_t = 2.1, 1.5
        zr, zt = 0.6, 0.45
        th = 0.12
        pts = [(root[0], root[1], zr - chord_r / 2), (root[0], root[1], zr + chord_r / 2),
               (tip[0], tip[1], zt + chord_t / 2), (tip[0], tip[1], zt - chord_t / 2)]
        top = [(x, y + th, z) for x, y, z in pts]
        top[1] = (top[1][0], top[1][1] + 0.05, top[1][2])
        m.quad(*top, red, (0, 1, 0))
        m.quad(*pts, red, (0, -1, 0))
        m.quad(pts[1], pts[2], top[2], top[1], red, (0, 0, 1))
        m.quad(pts[0], pts[3], top[3], top[0], red, (0, 0, -1))
        m.quad(pts[2], pts[3], top[3], top[2], red, (s, 0, 0))
        m.beam((s * 0.8, -0.55, 0.9), (s * 3.0, 1.0, 0.7), 0.07, "#555555")  # strut
        # Main wheel on its leg.
        m.beam((s * 0.5, -0.5, 0.9), (s * 1.3, -1.2, 0.9), 0.08, "#555555")
        m.cylinder((s * 1.2, -1.3, 0.9), (s * 1.42, -1.3, 0.9), 0.35, 0.35, "#1a1a1a", segments=10)
    # Tail: stabiliser and a swept fin, with its red rudder.
    m.box((0, 0.35, -5.6), (4.6, 0.1, 1.1), red, top_scale=(1.0, 1.0))
    fin = [(0, 0.45, -6.3), (0, 0.45, -4.9), (0, 2.5, -5.9), (0, 2.5, -6.5)]
    for s in (1, -1):
        m.quad(*[(s * 0.08, y, z) for _, y, z in fin], red, (s, 0, 0))
    m.quad((-0.08, 2.5, -6.5), (0.08, 2.5, -6.5), (0.08, 2.5, -5.9), (-0.08, 2.5, -5.9), red, (0, 1, 0))
    m.quad((-0.08, 0.45, -4.9), (0.08, 0.45, -4.9), (0.08, 2.5, -5.9), (-0.08, 2.5, -5.9), red, (0, 0.5, 1))
    m.quad((-0.08, 0.45, -6.3), (0.08, 0.45, -6.3), (0.08, 2.5, -6.5), (-0.08, 2.5, -6.5), red, (0, 0, -1))
    m.beam((0, -0.2, -5.0), (0, -0.5, -5.0), 0.05, "#555555")
    m.cylinder((-0.05, -0.55, -5.0), (0.05, -0.55, -5.0), 0.18, 0.18, "#1a1a1a", segments=8)
    return m


def lighthouse():
    """The lighthouse on its rock: a tapering white tower with three red bands and small windows,
    the gallery with its railing, the lantern's frame (the glass is a lit part of its own) and a
    red cap with a finial."""
    m = Model()
    rock = random.Random(7)
    # The rock: a rough ring of boulders round a low mound.
    ring = 11
    for k in range(ring):
        a = 2 * math.pi * k / ring
        r = 3.4 + rock.uniform(-0.3, 0.4)
        size = rock.uniform(1.4, 2.2)
        m.box((r * math.cos(a), -0.6 + rock.uniform(-0.2, 0.3), r * math.sin(a)), (size, size * 0.8, size * 1.1),
              ["#7d7a72", "#6c6a64", "#8a857b"][k % 3], top_scale=(0.7, 0.75), top_shift=rock.uniform(-0.2, 0.2))
    m.cylinder((0, -2.1, 0), (0, 1.1, 0), 4.0, 3.4, "#74716a", segments=12)
    m.cylinder((0, 0.9, 0), (0, 1.7, 0), 2.5, 2.4, "#d9d3c7", segments=16)
    heights = [1.7, 3.0, 5.0, 9.0, 11.0, 15.0, 17.0, 18.5]
    radius = lambda y: 1.85 - (y - 1.7) / (18.5 - 1.7) * 0.5
    for i in range(len(heights) - 1):
        colour = "#c8281e" if i % 2 == 1 else "#f4f2ec"
        m.cylinder((0, heights[i], 0), (0, heights[i + 1], 0), radius(heights[i]), radius(heights[i + 1]), colour,
                   segments=16, caps=(False, False))
    # A door and a column of small windows facing the harbour (-z) and the sea (+z).
    r0 = radius(1.7)
    m.window(((-0.45, 1.7, -r0 + 0.05), (0.45, 1.7, -r0 + 0.05), (0.45, 3.6, -r0 + 0.1), (-0.45, 3.6, -r0 + 0.1)),
             0, 1, 0, 1, "#3c2a1e", (0, 0, -1), lift=0.06)
    for y, zs in ((6.5, (-1, 1)), (12.5, (-1, 1)), (16.0, (1,))):
        for s in zs:
            r = radius(y) - 0.02
            m.window(((-0.25, y, s * r), (0.25, y, s * r), (0.25, y + 0.8, s * r), (-0.25, y + 0.8, s * r)),
                     0, 1, 0, 1, "#2a3c50", (0, 0, s), lift=0.05)
    m.cylinder((0, 18.5, 0), (0, 18.75, 0), 1.95, 1.95, "#2b2b2b", segments=16)
    posts = [(1.85 * math.cos(2 * math.pi * k / 16), 18.75, 1.85 * math.sin(2 * math.pi * k / 16)) for k in range(17)]
    m.rail(posts, 0.8, "#2b2b2b", post_every=2, w=0.06)
    for k in range(8):
        a = 2 * math.pi * k / 8
        m.beam((1.04 * math.cos(a), 18.75, 1.04 * math.sin(a)), (1.04 * math.cos(a), 20.9, 1.04 * math.sin(a)), 0.08,
               "#2b2b2b")
    m.cylinder((0, 20.7, 0), (0, 22.1, 0), 1.35, 0.0, "#c8281e", segments=16)
    m.cylinder((0, 22.0, 0), (0, 22.6, 0), 0.06, 0.06, "#2b2b2b", segments=6)
    m.cylinder((0, 22.6, 0), (0, 22.85, 0), 0.16, 0.1, "#2b2b2b", segments=6)
    m.shade(1.7, strength=0.25)
    return m


def house(walls, roof, door):
    """A harbour house: walls with a plinth, a pitched roof over gables with eaves, framed
    windows front and back, a door with its step and a chimney."""
    def build():
        m = Model()
        m.box((0, 0.15, 0), (8.1, 0.3, 6.1), "#8f8b84", faces="xXzZY")
        m.box((0, 2.15, 0), (8, 3.7, 6), walls, faces="xXzZ")
        ridge, eave = 6.1, 4.0
        for s in (1, -1):  # gable ends
            m.tri((s * 4, eave, -3), (s * 4, eave, 3), (s * 4, ridge, 0), walls, (s, 0, 0))
        for s in (1, -1):  # roof slopes, with their thickness at the eaves and verges
            lo = lambda x: (x, eave - 0.25, s * 3.45)
            hi = lambda x: (x, ridge + 0.05, 0)
            m.quad(lo(-4.35), lo(4.35), hi(4.35), hi(-4.35), roof, (0, 1, s * 0.7))
            m.quad(lo(-4.35), lo(4.35), (4.35, eave - 0.45, s * 3.45), (-4.35, eave - 0.45, s * 3.45), roof,
                   (0, 0, s))
            m.quad((-4.35, eave - 0.45, s * 3.45), (4.35, eave - 0.45, s * 3.45), (4.35, ridge - 0.15, 0),
                   (-4.35, ridge - 0.15, 0), V(0.35, 0.33, 0.3), (0, -1, 0))
            for x in (-4.35, 4.35):
                m.quad((x, eave - 0.45, s * 3.45), (x, eave - 0.25, s * 3.45), (x, ridge + 0.05, 0), (x, ridge - 0.15, 0),
                       roof, (math.copysign(1, x), 0, 0))
        m.beam((-4.4, ridge + 0.05, 0), (4.4, ridge + 0.05, 0), 0.18, roof)
        for x, z in ((-1.8, -3), (-1.8, 3), (1.8, 3), (1.8, -3)):
            if (x, z) == (1.8, -3):
                continue
            s = math.copysign(1, z)
            m.box((x, 2.4, z + s * 0.03), (1.5, 1.3, 0.06), "#f2f2ee")
            m.window(((x - 0.6, 1.85, z + s * 0.07), (x + 0.6, 1.85, z + s * 0.07), (x + 0.6, 2.95, z + s * 0.07),
                      (x - 0.6, 2.95, z + s * 0.07)), 0, 0.47, 0, 1, "#2a3c50", (0, 0, s), lift=0.005)
            m.window(((x - 0.6, 1.85, z + s * 0.07), (x + 0.6, 1.85, z + s * 0.07), (x + 0.6, 2.95, z + s * 0.07),
                      (x - 0.6, 2.95, z + s * 0.07)), 0.53, 1, 0, 1, "#2a3c50", (0, 0, s), lift=0.005)
            m.box((x, 1.72, z + s * 0.12), (1.6, 0.08, 0.24), "#f2f2ee")  # sill
        m.box((1.8, 1.25, -3.03), (1.3, 2.3, 0.06), "#f2f2ee")
        m.box((1.8, 1.2, -3.07), (1.1, 2.1, 0.06), door)
        m.box((1.8, 0.38, -3.35), (1.6, 0.16, 0.6), "#a8a398")  # step
        m.box((2.6, 5.9, 1.0), (0.7, 1.6, 0.7), "#7a4a3a")
        m.box((2.6, 6.75, 1.0), (0.85, 0.1, 0.85), "#5a3a2e")
        m.shade(0.3, strength=0.2)
        return m
    return build


MODELS = {
    "Player1": harbour_launch,
    "Player2": pilot_boat,
    "Player3": motor_yacht,
    "Player4": trawler,
    "Player5": tug,
    "Launch": launch_boat,
    "MotorBoat": airboat,
    "Ferry": ferry,
    "Plane": plane,
    "Lighthouse": lighthouse,
    "House": house("#efe6d2", "#b2432e", "#3c6e8f"),
    "HouseBlue": house("#8fb6d1", "#3f3f46", "#f2f2ee"),
    "Quay": quay,
    "Breakwater": breakwater,
    "ParkingBay": parking_bay,
    "Crane": crane,
    "Warehouse": warehouse,
    "Pier": pier,
    "QuayLamp": quay_lamp,
    "Tree": tree,
    "BuoyRed": buoy("#c8281e", can=True),
    "BuoyGreen": buoy("#1f8a3a", can=False),
    "Runway": runway,
    "Beach": beach(440, 6),
    "RockClump": rock_clump,
}

# The land slabs' edges, by size and the sides that face the water (n +z, s -z, e +x, w -x);
# a level names the one that fits its slab.
SHORES = [((180, 6, 270), "es"), ((150, 6, 270), "ws"), ((70, 6, 160), "nsew"), ((90, 6, 220), "nsew"),
          ((140, 6, 110), "es"), ((140, 6, 110), "ws"), ((146, 6, 225), "es"), ((146, 6, 225), "ws"),
          ((210, 6, 100), "es"), ((200, 6, 100), "ws"), ((400, 6, 260), "e"), ((400, 6, 260), "w"),
          ((114, 6, 115), "es"), ((114, 6, 115), "ws"), ((154, 6, 150), "e"), ((154, 6, 150), "w"),
          ((320, 6, 200), "s")]
for (w, h, d), sides in SHORES:
    MODELS[f"Shore{w}x{d}{sides}"] = shore((w, h, d), sides, seed=w + d)
for w, h in ((395, 92), (65, 84), (480, 49)):  # Level 7's cliffs, 100 m deep
    MODELS[f"Cliff{w}x{h}"] = cliff((w, h, 100))
for w in (420, 640, 700, 760, 820):  # the towns behind the harbours, all 200 m deep
    MODELS[f"Town{w}"] = town((w, 6, 200))
for (w, h, d), sides in [((400, 0.05, 260), "e"), ((400, 0.05, 260), "w"), ((320, 0.05, 200), "s")]:
    MODELS[f"Lawn{w}x{d}{sides}"] = lawn((w, h, d), sides)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/meshes"
    os.makedirs(out, exist_ok=True)
    for name, build in MODELS.items():
        v, t = build().write(os.path.join(out, name + ".mesh"), getattr(build, "scale", None))
        print(f"models: {out}/{name}.mesh {v} vertices, {t} triangles")


if __name__ == "__main__":
    main()
