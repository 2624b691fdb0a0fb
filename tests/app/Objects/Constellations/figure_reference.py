#!/usr/bin/python3
"""Where the figure lines of constellations fall in an upright pinhole view, by python3-ephem.

Arguments: catalogue lat lon utc az alt fov width height name...
Each star is placed topocentrically for the place and instant (pressure 0,
so no refraction) and projected through a camera looking at (az, alt) whose
field of view spans the longer image side. Prints one line per figure line of
each named constellation: name x1 y1 x2 y2 (pixels from the top-left corner),
both ends above the horizon only. A name "boundary:ORI" prints the edges of the
boundary list (the file given by NOCTILO_BOUNDARIES) that border ORI instead.
"""
import os
import math
import sqlite3
import sys

import ephem


def main():
    db, lat, lon, utc, az, alt, fov, w, h = sys.argv[1:10]
    az, alt, fov = map(float, (az, alt, fov))
    w, h = int(w), int(h)
    observer = ephem.Observer()
    observer.lat, observer.lon, observer.elevation = lat, lon, 0
    observer.pressure = 0
    observer.date = ephem.Date(utc.rstrip("Z").replace("T", " ").replace("-", "/"))
    a, e = math.radians(az), math.radians(alt)
    forward = (math.sin(a) * math.cos(e), math.cos(a) * math.cos(e), math.sin(e))
    right = (math.cos(a), -math.sin(a), 0.0)
    up = (-math.sin(a) * math.sin(e), -math.cos(a) * math.sin(e), math.cos(e))
    focal = (max(w, h) / 2) / math.tan(math.radians(fov) / 2)
    dot = lambda p, q: sum(i * j for i, j in zip(p, q))
    con = sqlite3.connect(db)

    def pixel(star_id):
        ra, dec = con.execute("SELECT ra, dec FROM star WHERE id = ?", (star_id,)).fetchone()
        return place(ra, dec)

    def place(ra, dec):
        body = ephem.FixedBody()
        body._ra, body._dec, body._epoch = math.radians(ra * 15.0), math.radians(dec), ephem.J2000
        body.compute(observer)
        sa, sh = float(body.az), float(body.alt)
        v = (math.sin(sa) * math.cos(sh), math.cos(sa) * math.cos(sh), math.sin(sh))
        z = dot(v, forward)
        if sh < 0 or z <= 0:
            return None
        return w / 2 + focal * dot(v, right) / z, h / 2 - focal * dot(v, up) / z

    for name in sys.argv[10:]:
        if name.startswith("boundary:"):
            for p1, p2 in boundary_edges(name.split(":")[1]):
                a, b = place(*p1), place(*p2)
                if a and b:
                    print("%s %.3f %.3f %.3f %.3f" % (name, a[0], a[1], b[0], b[1]))
            continue
        rows = con.execute("SELECT star1Id, star2Id FROM star_pair JOIN constellation c ON c.id = constellationId "
                           "WHERE c.name = ?", (name,)).fetchall()
        for s1, s2 in rows:
            p1, p2 = pixel(s1), pixel(s2)
            if p1 and p2:
                print("%s %.3f %.3f %.3f %.3f" % (name, p1[0], p1[1], p2[0], p2[1]))


def boundary_edges(name):
    # Records: a count, (ra hours, dec degrees) pairs, a number, two names.
    tokens = open(os.environ["NOCTILO_BOUNDARIES"]).read().split()
    numbers, edges = [], []
    for i, t in enumerate(tokens):
        if t[0].isalpha():
            if numbers:
                points = [(float(numbers[k]), float(numbers[k + 1])) for k in range(1, len(numbers) - 1, 2)]
                if name in (t, tokens[i + 1] if i + 1 < len(tokens) else ""):
                    edges += list(zip(points, points[1:]))
            numbers = []
        else:
            numbers.append(t)
    return edges


main()
