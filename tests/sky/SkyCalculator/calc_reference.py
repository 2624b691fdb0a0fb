#!/usr/bin/env python3
"""Reference times of the event calculator tests from python3-ephem.

Bodies: sun moon mercury venus mars jupiter saturn sirius io europa ganymede
callisto. Julian dates are UTC.

riseset LAT LON DIP D0... -> per local-day start D0, for each of the eight
    rise-set bodies (sun ... saturn, sirius): "rise set", the first crossings
    inside [D0, D0 + 1) of the airless upper limb through DIP degrees (0 for
    Sirius, whose altitude has no correction), 0 for none.
alt LAT LON BODY JD... -> per JD, the airless centre altitude in degrees.
az LAT LON BODY JD... -> per JD, the azimuth in degrees (north 0, east 90).
limb LAT LON BODY DIP JD... -> per JD, the airless upper limb's altitude minus
    its horizon (DIP, 0 for Sirius) and its rate in degrees per minute.
set LAT LON BODY DIP JD... -> per JD, the first setting of the body after JD
    within a day (upper limb through DIP), 0 for none.
rise LAT LON BODY DIP JD... -> the same for the first rising after JD.
phase JD... -> per JD, the Moon's illuminated percent.
jmoon JD... -> per JD, for Io, Europa, Ganymede and Callisto: "x y z
    earth_visible sun_visible" (x, y in Jupiter radii on the sky, z toward the
    Earth positive).
"""
import math
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, noon
BODIES = ["sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "sirius"]


def body(name):
    if name == "sirius":
        return ephem.star("Sirius")
    return getattr(ephem, name.capitalize())()


def observer(lat, lon, horizon):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = 0
    o.pressure = 0
    o.horizon = str(horizon)
    return o


def first(fn, b, o, d0, end):
    o.date = ephem.Date(d0 - DUBLIN)
    try:
        jd = fn(b) + DUBLIN
    except (ephem.AlwaysUpError, ephem.NeverUpError, ephem.CircumpolarError):
        return 0.0
    return jd if jd < end else 0.0


def altitude(o, b, jd):
    o.date = ephem.Date(jd - DUBLIN)
    b.compute(o)
    return math.degrees(b.alt)


mode, args = sys.argv[1], sys.argv[2:]
if mode == "riseset":
    lat, lon, dip = float(args[0]), float(args[1]), float(args[2])
    for d0 in map(float, args[3:]):
        for name in BODIES:
            o = observer(lat, lon, 0 if name == "sirius" else dip)
            b = body(name)
            print("%.9f %.9f" % (first(o.next_rising, b, o, d0, d0 + 1), first(o.next_setting, b, o, d0, d0 + 1)))
elif mode == "alt":
    o, b = observer(float(args[0]), float(args[1]), 0), body(args[2])
    for jd in map(float, args[3:]):
        print("%.9f" % altitude(o, b, jd))
elif mode == "az":
    o, b = observer(float(args[0]), float(args[1]), 0), body(args[2])
    for jd in map(float, args[3:]):
        o.date = ephem.Date(jd - DUBLIN)
        b.compute(o)
        print("%.9f" % math.degrees(b.az))
elif mode == "limb":
    o, b, dip = observer(float(args[0]), float(args[1]), 0), body(args[2]), float(args[3])
    for jd in map(float, args[4:]):
        a = altitude(o, b, jd) + math.degrees(b.radius)
        c = altitude(o, b, jd + 1 / 1440.0) + math.degrees(b.radius)
        print("%.6f %.6f" % (a - dip, c - a))
elif mode == "set":
    o, b = observer(float(args[0]), float(args[1]), float(args[3])), body(args[2])
    for jd in map(float, args[4:]):
        print("%.9f" % first(o.next_setting, b, o, jd, jd + 1))
elif mode == "rise":
    o, b = observer(float(args[0]), float(args[1]), float(args[3])), body(args[2])
    for jd in map(float, args[4:]):
        print("%.9f" % first(o.next_rising, b, o, jd, jd + 1))
elif mode == "phase":
    for jd in map(float, args):
        m = ephem.Moon(ephem.Date(jd - DUBLIN))
        print("%.6f" % (m.moon_phase * 100))
elif mode == "jmoon":
    for jd in map(float, args):
        for m in (ephem.Io(), ephem.Europa(), ephem.Ganymede(), ephem.Callisto()):
            m.compute(ephem.Date(jd - DUBLIN))
            print("%.6f %.6f %.6f %d %d" % (m.x, m.y, m.z, m.earth_visible, m.sun_visible))
