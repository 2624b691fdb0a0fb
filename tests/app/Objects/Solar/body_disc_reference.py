#!/usr/bin/python3
"""Where a body's disc falls in an upright pinhole view, by ephem, and how it is lit.

Arguments: lat lon utc az alt fov width height body...
utc is YYYY-MM-DDTHH:MM:SSZ; fov spans the longer image side; bodies are ephem
names (Moon, Jupiter, Io, Saturn, ...). For each body prints one line:
x y (pixels from the top-left corner, pixel centres at .5), altitude and
azimuth (degrees, topocentric, pressure 0), the disc's radius in pixels, the
lit share of the disc (0..1), the image angle towards the Sun and towards the
body's north pole (degrees, counter-clockwise from the image's +x with y up;
the pole angle is 0 for bodies without one here), the tilt of the Earth over
the ring plane and that of the Sun (degrees, Saturn only, else 0).

Jupiter's four large moons are placed by ephem's offsets x (east) and y
(south) in Jupiter radii, laid on the sky round Jupiter: ephem's own right
ascension for them adds x without dividing by cos(declination), which puts
them about 7 % too near Jupiter in early 2026.
"""
import math
import sys

import ephem

GALILEAN = ("Io", "Europa", "Ganymede", "Callisto")

# IAU rotation poles (J2000 right ascension and declination, degrees).
POLES = {"Saturn": (40.589, 83.537), "Jupiter": (268.056595, 64.495303)}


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

    def unit(body):
        sa, sh = float(body.az), float(body.alt)
        return (math.sin(sa) * math.cos(sh), math.cos(sa) * math.cos(sh), math.sin(sh))

    def project(v):
        z = dot(v, forward)
        return w / 2 + focal * dot(v, right) / z, h / 2 - focal * dot(v, up) / z

    def towards(v, target):
        # The image direction of the great circle from v to target, y up.
        t = [p - dot(target, v) * q for p, q in zip(target, v)]
        n = math.sqrt(dot(t, t))
        q = [p + 1e-4 * s / n for p, s in zip(v, t)]
        x0, y0 = project(v)
        x1, y1 = project(q)
        return math.degrees(math.atan2(-(y1 - y0), x1 - x0))

    sun = ephem.Sun()
    sun.compute(observer)
    north = ephem.FixedBody()
    north._ra, north._dec, north._epoch = 0.0, math.pi / 2, observer.date
    north.compute(observer)
    jupiter = ephem.Jupiter()
    jupiter.compute(observer)
    for name in sys.argv[9:]:
        body = getattr(ephem, name)()
        body.compute(observer)
        v = unit(body)
        x, y = project(v)
        if name in GALILEAN:
            # Jupiter's radius in pixels, and the sky's north and east at Jupiter.
            at = unit(jupiter)
            jx, jy = project(at)
            r = focal * math.tan(math.radians(jupiter.size / 3600.0) / 2)
            n = math.radians(towards(at, unit(north)))
            e = n + math.pi / 2
            east, south = body.x * r, body.y * r
            x = jx + east * math.cos(e) - south * math.cos(n)
            y = jy - (east * math.sin(e) - south * math.sin(n))
        # Jupiter's moons carry no size or phase of their own: 0 and full.
        size = getattr(body, "size", 0.0)
        radius = focal * math.tan(math.radians(size / 3600.0) / 2)
        lit = body.moon_phase if name == "Moon" else getattr(body, "phase", 100.0) / 100.0
        pole = 0.0
        if name in POLES:
            star = ephem.FixedBody()
            star._ra, star._dec = math.radians(POLES[name][0]), math.radians(POLES[name][1])
            star._epoch = ephem.J2000
            star.compute(observer)
            pole = towards(v, unit(star))
        tilt = math.degrees(body.earth_tilt) if name == "Saturn" else 0.0
        sunTilt = math.degrees(body.sun_tilt) if name == "Saturn" else 0.0
        print("%.4f %.4f %.5f %.5f %.4f %.5f %.3f %.3f %.4f %.4f" %
              (x, y, math.degrees(body.alt), math.degrees(body.az) % 360, radius, lit, towards(v, unit(sun)), pole,
               tilt, sunTilt))


main()
