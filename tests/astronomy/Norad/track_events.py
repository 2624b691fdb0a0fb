"""Nodes and apsides of an element set from python3-sgp4, for the track tests.

Usage: track_events.py LINE1 LINE2 GRAVITY START_MIN STOP_MIN
GRAVITY is wgs72 or wgs84. Prints "ascending|descending MPE RADIUS_KM" for
every equator crossing (z = 0 in the propagator's frame) and "apogee|perigee
MPE RADIUS_KM" for every extremum of the distance, both refined to 1e-6 min.
"""
import math
import sys

from sgp4.api import WGS72, WGS84, Satrec

line1, line2, gravity = sys.argv[1], sys.argv[2], sys.argv[3]
start, stop = float(sys.argv[4]), float(sys.argv[5])
sat = Satrec.twoline2rv(line1, line2, WGS84 if gravity == "wgs84" else WGS72)


def position(t):
    e, r, _ = sat.sgp4_tsince(t)
    return r


def radius(t):
    return math.sqrt(sum(c * c for c in position(t)))


def bisect(f, a, b):
    fa = f(a)
    while b - a > 1e-6:
        m = (a + b) / 2
        if (f(m) < 0) == (fa < 0):
            a, fa = m, f(m)
        else:
            b = m
    return (a + b) / 2


def golden(f, a, b, sign):
    g = (math.sqrt(5) - 1) / 2
    while b - a > 1e-6:
        c, d = b - g * (b - a), a + g * (b - a)
        if sign * f(c) > sign * f(d):
            b = d
        else:
            a = c
    return (a + b) / 2


step = 1.0 / 60
t = start
z0, r0 = position(t)[2], radius(t)
rising = None
while t + step <= stop:
    z1, r1 = position(t + step)[2], radius(t + step)
    if (z0 < 0) != (z1 < 0):
        tn = bisect(lambda x: position(x)[2], t, t + step)
        print("%s %.8f %.6f" % ("ascending" if z1 >= 0 else "descending", tn, radius(tn)))
    up = r1 > r0
    if rising is not None and up != rising:
        sign = 1 if rising else -1
        ta = golden(radius, t - step, t + step, sign)
        print("%s %.8f %.6f" % ("apogee" if rising else "perigee", ta, radius(ta)))
    rising = up
    t, z0, r0 = t + step, z1, r1
