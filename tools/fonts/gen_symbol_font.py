#!/usr/bin/env python3
"""Draws the app's symbol font: the Vuv Oved marks (rise, set, highest point of
the Sun, the Moon, the Milky Way centre and planets, altitude, azimuth,
magnitude, angular size) as TrueType outlines on the code points the app's
symbol table names. Only those code points are mapped, so any other text
falls through to the regular faces.

Usage: gen_symbol_font.py OUTPUT.ttf
"""
import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
# The regular face's line metrics, so a label keeps its height with a mark first.
ASCENT, DESCENT = 928, -236
HORIZON = 90  # baseline of the horizon bar
STROKE = 56

# Code point -> glyph name; the table in app/Interface/VuvOvedPanel/Symbols.h.
MARKS = {
    0x0521: "altitude",
    0x0522: "azimuth",
    0x0533: "magnitude",
    0x0535: "riseMilkyWay",
    0x0536: "setMilkyWay",
    0x053A: "riseMoon",
    0x053B: "setMoon",
    0x053C: "maxSun",
    0x053F: "angularSize",
    0x0543: "riseSun",
    0x0544: "setSun",
    0x0546: "maxPlanet",
    0x0547: "risePlanet",
    0x0548: "setPlanet",
}


def area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def oriented(points, hole=False):
    # TrueType fills clockwise outlines (y up); holes run the other way.
    clockwise = area(points) < 0
    return list(points) if clockwise != hole else list(reversed(points))


def circle(cx, cy, r, n=40):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def arc(cx, cy, r, a0, a1, n):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def bar(x0, y0, x1, y1, width=STROKE):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def stroke(points, width=STROKE):
    # A polyline as one outline: out along one side, back along the other.
    left, right = [], []
    for i, (x, y) in enumerate(points):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    return left + list(reversed(right))


def ring(cx, cy, r, width=STROKE):
    return [oriented(circle(cx, cy, r + width / 2)), oriented(circle(cx, cy, r - width / 2), hole=True)]


def ellipse_ring(cx, cy, rx, ry, tilt, width):
    def pts(ax, ay):
        c, s = math.cos(tilt), math.sin(tilt)
        out = []
        for i in range(48):
            t = 2 * math.pi * i / 48
            x, y = ax * math.cos(t), ay * math.sin(t)
            out.append((cx + x * c - y * s, cy + x * s + y * c))
        return out

    return [oriented(pts(rx + width / 2, ry + width / 2)), oriented(pts(rx - width / 2, ry - width / 2), hole=True)]


def star(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi / 2 + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arrow(x, y0, y1):
    # A vertical arrow from y0 to y1 with its head at y1.
    up = y1 > y0
    head = 150 if up else -150
    shaft = bar(x, y0, x, y1 - head * 0.6)
    tip = [(x - 110, y1 - head), (x, y1), (x + 110, y1 - head)]
    return [oriented(shaft), oriented(tip)]


def horizon():
    return [oriented([(60, HORIZON - 30), (60, HORIZON + 30), (940, HORIZON + 30), (940, HORIZON - 30)])]


# Bodies, centred on (cx, cy) with radius r.
def sun(cx, cy, r):
    shapes = [oriented(circle(cx, cy, r * 0.55))]
    for i in range(8):
        a = 2 * math.pi * i / 8
        shapes.append(oriented(bar(cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a),
                                   cx + r * 1.05 * math.cos(a), cy + r * 1.05 * math.sin(a), STROKE * 0.8)))
    return shapes


def moon(cx, cy, r):
    d = r * 0.9  # the shadow's circle, moved to the right
    h = math.sqrt(r * r - d * d / 4)
    t = math.atan2(h, d / 2)
    outer = arc(cx, cy, r, t, 2 * math.pi - t, 30)
    inner = arc(cx + d, cy, r, math.pi + t, math.pi - t, 30)
    return [oriented(outer + inner)]


def milky_way(cx, cy, r):
    return [oriented(circle(cx, cy, r * 0.3))] + ellipse_ring(cx, cy, r * 1.1, r * 0.42, math.radians(20), STROKE * 0.8)


def planet(cx, cy, r):
    return [oriented(circle(cx, cy, r * 0.55))] + ellipse_ring(cx, cy, r * 1.05, r * 0.32, math.radians(-18), STROKE * 0.7)


BODIES = {"Sun": sun, "Moon": moon, "MilkyWay": milky_way, "Planet": planet}


def rising(body, up):
    shapes = horizon() + body(370, 360, 210)
    shapes += arrow(790, 200, 700) if up else arrow(790, 700, 200)
    return shapes


def highest(body):
    path = stroke(arc(500, HORIZON, 380, math.pi, 0, 30), STROKE * 0.7)
    return horizon() + [oriented(path)] + body(500, HORIZON + 380, 170)


def altitude():
    a = math.atan2(560, 760)
    return [oriented(bar(100, HORIZON, 900, HORIZON)), oriented(bar(100, HORIZON, 860, HORIZON + 560)),
             oriented(stroke(arc(100, HORIZON, 520, 0, a, 16), STROKE * 0.8))]


def azimuth():
    needle = [(500, 720), (580, 380), (500, 300), (420, 380)]
    return ring(500, 380, 330) + [oriented(needle)]


def angular_size():
    return ring(500, 380, 330, STROKE * 0.8) + [
        oriented(bar(250, 380, 750, 380, STROKE * 0.7)),
        oriented([(170, 380), (280, 460), (280, 300)]),
        oriented([(830, 380), (720, 300), (720, 460)]),
    ]


def outlines(name):
    if name == "altitude":
        return altitude()
    if name == "azimuth":
        return azimuth()
    if name == "magnitude":
        return [oriented(star(500, 370, 380, 155))]
    if name == "angularSize":
        return angular_size()
    for prefix, up in (("rise", True), ("set", False)):
        if name.startswith(prefix):
            return rising(BODIES[name[len(prefix):]], up)
    if name.startswith("max"):
        return highest(BODIES[name[3:]])
    raise ValueError(name)


def glyph(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        pen.moveTo((round(contour[0][0]), round(contour[0][1])))
        for x, y in contour[1:]:
            pen.lineTo((round(x), round(y)))
        pen.closePath()
    return pen.glyph()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    order = [".notdef"] + sorted(MARKS.values())
    glyphs = {".notdef": glyph([oriented([(100, 0), (100, 700), (500, 700), (500, 0)]),
                                oriented([(160, 60), (160, 640), (440, 640), (440, 60)], hole=True)])}
    for name in MARKS.values():
        glyphs[name] = glyph(outlines(name))
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(dict(MARKS))
    fb.setupGlyf(glyphs)
    metrics = {}
    glyf = fb.font["glyf"]
    for name in order:
        g = glyf[name]
        g.recalcBounds(glyf)
        metrics[name] = (EM if name != ".notdef" else 600, getattr(g, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({"familyName": "Noctilo Symbols", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, usWinAscent=ASCENT, usWinDescent=-DESCENT)
    fb.setupPost()
    fb.save(sys.argv[1])


if __name__ == "__main__":
    main()
