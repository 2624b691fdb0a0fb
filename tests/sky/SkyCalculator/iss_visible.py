#!/usr/bin/env python3
"""Passes of a satellite with what decides their visibility, for the day-summary tests.

usage: iss_visible.py LINE1 LINE2 LAT LON START_JD END_JD

Whole passes from skyfield's find_events (horizon 0, no refraction), one line
each: "RISE_JD SET_JD MAX_DEG SUN_DEG SUNLIT" with the culmination's elevation,
ephem's Sun altitude then (standard refraction) and 1 when ephem finds the
satellite out of the Earth's shadow at some moment (sampled every 10 s).
"""
import math
import sys

import ephem
from skyfield.api import EarthSatellite, load, wgs84

DUBLIN = 2415020.0
line1, line2 = sys.argv[1], sys.argv[2]
lat, lon = float(sys.argv[3]), float(sys.argv[4])
start_jd, end_jd = float(sys.argv[5]), float(sys.argv[6])

ts = load.timescale(builtin=True)
sat = EarthSatellite(line1, line2, "sat", ts)
place = wgs84.latlon(lat, lon)


def utc(jd):
    return ts.utc(2000, 1, 1.0 + (jd - 2451544.5))


def utc_jd(t):
    return t.utc_datetime().timestamp() / 86400.0 + 2440587.5


observer = ephem.Observer()
observer.lat, observer.lon, observer.elevation = str(lat), str(lon), 0
body = ephem.readtle("sat", line1, line2)
sun = ephem.Sun()

times, events = sat.find_events(place, utc(start_jd), utc(end_jd), altitude_degrees=0.0)
rise = top = None
for t, e in zip(times, events):
    if e == 0:
        rise, top = utc_jd(t), None
    elif e == 1 and rise is not None:
        top = (utc_jd(t), (sat - place).at(t).altaz()[0].degrees)
    elif e == 2 and rise is not None and top is not None:
        down = utc_jd(t)
        observer.date = top[0] - DUBLIN
        sun.compute(observer)
        sunlit = False
        jd = rise
        while jd <= down and not sunlit:
            observer.date = jd - DUBLIN
            body.compute(observer)
            sunlit = not body.eclipsed
            jd += 10.0 / 86400
        print("%.8f %.8f %.4f %.4f %d" % (rise, down, top[1], math.degrees(sun.alt), int(sunlit)))
        rise = top = None
