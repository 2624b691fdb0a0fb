#!/usr/bin/python3
"""Where solar-system bodies fall in an upright pinhole view, by ephem.

Arguments: lat lon utc az alt fov width height body...
utc is YYYY-MM-DDTHH:MM:SSZ; fov spans the longer image side; bodies are ephem
names (Jupiter, Moon, ...). For each body prints x y (pixels from the top-left
corner, pixel centres at .5) and its topocentric altitude and azimuth in degrees
(pressure 0, so no refraction).
"""
import math
import sys

import ephem


def main():
    lat, lon, utc, az, alt, fov, w, h = sys.argv[1:9]
    az, alt, fov = map(float, (az, alt, fov))
    w, h = int(w), int(h)
    observer = ephem.Observer()
    observer.lat, observer.lon = lat, lon
    observer.elevation = 0
    observer.pressure = 0
    observer.date = ephem.Date(utc.rstrip("Z").replace("T", " ").replace("-", "/"))
    a, e = math.radians(az), math.radians(alt)
    forward = (math.sin(a) * math.cos(e), math.cos(a) * math.cos(e), math.sin(e))
    right = (math.cos(a), -math.sin(a), 0.0)
    up = (-math.sin(a) * math.sin(e), -math.cos(a) * math.sin(e), math.cos(e))
    focal = (max(w, h) / 2) / math.tan(math.radians(fov) / 2)
    dot = lambda p, q: sum(i * j for i, j in zip(p, q))
    for name in sys.argv[9:]:
        body = getattr(ephem, name)()
        body.compute(observer)
        sa, sh = float(body.az), float(body.alt)
        v = (math.sin(sa) * math.cos(sh), math.cos(sa) * math.cos(sh), math.sin(sh))
        z = dot(v, forward)
        x = w / 2 + focal * dot(v, right) / z
        yy = h / 2 - focal * dot(v, up) / z
        print("%.4f %.4f %.5f %.5f" % (x, yy, math.degrees(sh), math.degrees(sa) % 360))


main()
