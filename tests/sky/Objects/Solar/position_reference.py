#!/usr/bin/env python3
"""Topocentric positions and rise/set times from python3-ephem.

positions LAT LON JD...   -> per JD and body (Moon, Mars, Jupiter): "az alt" in
                             degrees, airless (pressure 0), sea level.
riseset LAT LON HORIZON D0... -> per local-day start D0 (Julian date, UTC) and body:
                             "rise set", the first upper-limb crossing of the
                             horizon (degrees, airless) in [D0, D0 + 1), 0 for none.
transit LAT LON D0...     -> per D0 and body: the first meridian transit in
                             [D0, D0 + 1), 0 for none.
eclipse LAT LON JD...     -> per JD: "az alt" of the Sun, then of the Moon, in
                             degrees, and their centres' separation in arcseconds.
"""
import math
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, noon
BODIES = (ephem.Moon, ephem.Mars, ephem.Jupiter)


def observer(lat, lon, horizon=0.0):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = 0
    o.pressure = 0
    o.horizon = str(horizon)
    return o


def crossing(o, body, d0, rising):
    o.date = ephem.Date(d0 - DUBLIN)
    try:
        t = (o.next_rising if rising else o.next_setting)(body)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return 0.0
    jd = t + DUBLIN
    return jd if jd < d0 + 1 else 0.0


mode, lat, lon = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
if mode == "positions":
    o = observer(lat, lon)
    for jd in map(float, sys.argv[4:]):
        o.date = ephem.Date(jd - DUBLIN)
        for make in BODIES:
            b = make(o)
            print("%.9f %.9f" % (math.degrees(b.az), math.degrees(b.alt)))
elif mode == "eclipse":
    o = observer(lat, lon)
    for jd in map(float, sys.argv[4:]):
        o.date = ephem.Date(jd - DUBLIN)
        sun, moon = ephem.Sun(o), ephem.Moon(o)
        for b in (sun, moon):
            print("%.9f %.9f" % (math.degrees(b.az), math.degrees(b.alt)))
        print("%.6f" % (ephem.separation((sun.az, sun.alt), (moon.az, moon.alt)) * 180 / math.pi * 3600))
elif mode == "transit":
    o = observer(lat, lon)
    for d0 in map(float, sys.argv[4:]):
        for make in BODIES:
            o.date = ephem.Date(d0 - DUBLIN)
            jd = o.next_transit(make()) + DUBLIN
            print("%.9f" % (jd if jd < d0 + 1 else 0.0))
else:
    o = observer(lat, lon, float(sys.argv[4]))
    for d0 in map(float, sys.argv[5:]):
        for make in BODIES:
            print("%.9f %.9f" % (crossing(o, make(), d0, True), crossing(o, make(), d0, False)))
