#!/usr/bin/python3
"""Where a constellation drawing's texels fall in an upright pinhole view, by python3-ephem.

Arguments: catalogue artworks.json lat lon utc az alt fov width height model steps
The drawing's texture point (u, v) goes to the sky through the linear map of
(u, v, 1) that sends its three anchors onto their stars' catalogue directions
(the artworks list names each anchor's star id and texture point); each such
direction is then placed as figure_reference.py places a star (topocentric,
no refraction, the same camera). Prints "anchor u v x y" for the anchors and
"sample u v x y" for a steps x steps grid over the texture, in screen pixels
from the top-left corner, points above the horizon and in front only.
"""
import json
import math
import sqlite3
import sys

import ephem


def solve3(a, b):
    """x with a x = b for a 3 x 3 matrix a, by Cramer's rule."""
    det = lambda m: (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
    d = det(a)
    out = []
    for c in range(3):
        m = [row[:] for row in a]
        for r in range(3):
            m[r][c] = b[r]
        out.append(det(m) / d)
    return out


def main():
    db, artworks, lat, lon, utc, az, alt, fov, w, h, model, steps = sys.argv[1:13]
    az, alt, fov = map(float, (az, alt, fov))
    w, h, steps = int(w), int(h), int(steps)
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

    def place(ra_hours, dec):
        body = ephem.FixedBody()
        body._ra, body._dec, body._epoch = math.radians(ra_hours * 15.0), math.radians(dec), ephem.J2000
        body.compute(observer)
        sa, sh = float(body.az), float(body.alt)
        v = (math.sin(sa) * math.cos(sh), math.cos(sa) * math.cos(sh), math.sin(sh))
        z = dot(v, forward)
        if sh < 0 or z <= 0:
            return None
        return w / 2 + focal * dot(v, right) / z, h / 2 - focal * dot(v, up) / z

    entry = next(x for x in json.load(open(artworks))["artworks"] if x["model"] == model)
    uvs, stars = [], []
    for anchor in entry["anchors"]:
        ra, dec = con.execute("SELECT ra, dec FROM star WHERE id = ?", (anchor["star"],)).fetchone()
        r, d = math.radians(ra * 15.0), math.radians(dec)
        uvs.append((anchor["u"], anchor["v"]))
        stars.append((math.cos(d) * math.cos(r), math.cos(d) * math.sin(r), math.sin(d)))
    # Row k of the map: the k-th coordinate of the direction as a function of (u, v, 1).
    basis = [[u, v, 1.0] for u, v in uvs]
    rows = [solve3(basis, [s[k] for s in stars]) for k in range(3)]

    def texel(u, v):
        x, y, z = (r[0] * u + r[1] * v + r[2] for r in rows)
        ra = math.degrees(math.atan2(y, x)) / 15.0 % 24.0
        dec = math.degrees(math.atan2(z, math.hypot(x, y)))
        return place(ra, dec)

    for u, v in uvs:
        p = texel(u, v)
        if p:
            print("anchor %.6f %.6f %.3f %.3f" % (u, v, p[0], p[1]))
    for j in range(steps):
        for i in range(steps):
            u, v = (i + 0.5) / steps, (j + 0.5) / steps
            p = texel(u, v)
            if p:
                print("sample %.6f %.6f %.3f %.3f" % (u, v, p[0], p[1]))


main()
