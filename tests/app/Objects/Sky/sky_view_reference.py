#!/usr/bin/python3
"""Where catalogue stars fall in an upright pinhole view, by erfa.

Arguments: catalogue lat lon utc az alt fov width height id...
utc is YYYY-MM-DDTHH:MM:SSZ; fov spans the longer image side. For each star
id prints x y (pixels from the top-left corner, pixel centres at .5) and the
observed altitude and azimuth in degrees (no refraction).
"""
import math
import sqlite3
import sys

import erfa


def main():
    db, lat, lon, utc, az, alt, fov, w, h = sys.argv[1:10]
    lat, lon, az, alt, fov = map(float, (lat, lon, az, alt, fov))
    w, h = int(w), int(h)
    ids = [int(a) for a in sys.argv[10:]]
    date, clock = utc.rstrip("Z").split("T")
    y, mo, d = map(int, date.split("-"))
    hh, mi, ss = clock.split(":")
    u1, u2 = erfa.dtf2d("UTC", y, mo, d, int(hh), int(mi), float(ss))
    con = sqlite3.connect(db)
    a, e = math.radians(az), math.radians(alt)
    forward = (math.sin(a) * math.cos(e), math.cos(a) * math.cos(e), math.sin(e))
    right = (math.cos(a), -math.sin(a), 0.0)
    up = (-math.sin(a) * math.sin(e), -math.cos(a) * math.sin(e), math.cos(e))
    focal = (max(w, h) / 2) / math.tan(math.radians(fov) / 2)
    for star in ids:
        row = con.execute("SELECT ra, dec FROM star WHERE id = ?", (star,)).fetchone()
        if row is None:
            sys.exit("no star %d" % star)
        rc, dc = math.radians(row[0] * 15.0), math.radians(row[1])
        aob, zob, *_ = erfa.atco13(rc, dc, 0, 0, 0, 0, u1, u2, 0.0, math.radians(lon), math.radians(lat), 0.0,
                                   0, 0, 0, 0, 0, 0)
        sa, sh = aob, math.pi / 2 - zob
        v = (math.sin(sa) * math.cos(sh), math.cos(sa) * math.cos(sh), math.sin(sh))
        dot = lambda p, q: sum(i * j for i, j in zip(p, q))
        z = dot(v, forward)
        x = w / 2 + focal * dot(v, right) / z
        yy = h / 2 - focal * dot(v, up) / z
        print("%.4f %.4f %.5f %.5f" % (x, yy, math.degrees(sh), math.degrees(sa) % 360))


main()
