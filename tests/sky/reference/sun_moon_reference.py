#!/usr/bin/env python3
"""Reference times of the Sun and the Moon from python3-ephem.

days LAT LON HORIZON D0... -> per local-day start D0 (Julian date, UTC), for
    the Sun then the Moon: "rise set transit maxalt". Rise and set are the
    first crossings of the airless upper limb through HORIZON degrees (where
    refraction taken at the limb lifts it onto the horizon) inside
    [D0, D0 + 1), 0 for none; transit the first meridian transit inside the
    day, 0 for none; maxalt the largest airless centre altitude of the day in
    degrees, found on a ten-minute grid refined to a second.
limb LAT LON BODY JD... -> per JD, the airless upper limb's altitude in
    degrees and its rate in degrees per minute (BODY: sun or moon).
alt LAT LON BODY JD... -> per JD, the airless centre altitude in degrees (BODY: sun, moon
    or jupiter).
centre LAT LON (HORIZON RISING FROM)... -> per triple, the first time after
    FROM that the Sun's airless centre passes HORIZON degrees, rising (RISING 1)
    or setting (0), inside [FROM, FROM + 1); 0 for none.
"""
import math
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, noon


def observer(lat, lon, pressure):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = 0
    o.pressure = pressure
    o.temp = 15
    return o


def first(fn, body, o, d0, end):
    o.date = ephem.Date(d0 - DUBLIN)
    try:
        jd = fn(body) + DUBLIN
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return 0.0
    return jd if jd < end else 0.0


def altitude(o, body, jd):
    o.date = ephem.Date(jd - DUBLIN)
    body.compute(o)
    return math.degrees(body.alt)


def max_altitude(o, body, d0):
    best = max(range(145), key=lambda k: altitude(o, body, d0 + k / 144.0))
    lo, hi = d0 + (best - 1) / 144.0, d0 + (best + 1) / 144.0
    lo, hi = max(lo, d0), min(hi, d0 + 1)
    while hi - lo > 1 / 86400.0:  # halving on the slope
        m = (lo + hi) / 2
        if altitude(o, body, m + 0.5 / 86400) > altitude(o, body, m):
            lo = m
        else:
            hi = m
    return altitude(o, body, (lo + hi) / 2)


mode, lat, lon = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
if mode == "days":
    refracted, airless = observer(lat, lon, 0), observer(lat, lon, 0)
    refracted.horizon = sys.argv[4]
    for d0 in map(float, sys.argv[5:]):
        for body in (ephem.Sun(), ephem.Moon()):
            rise = first(refracted.next_rising, body, refracted, d0, d0 + 1)
            set_ = first(refracted.next_setting, body, refracted, d0, d0 + 1)
            transit = first(airless.next_transit, body, airless, d0, d0 + 1)
            print("%.9f %.9f %.9f %.6f" % (rise, set_, transit, max_altitude(airless, body, d0)))
elif mode == "alt":
    o = observer(lat, lon, 0)
    body = {"sun": ephem.Sun, "moon": ephem.Moon, "jupiter": ephem.Jupiter}[sys.argv[4]]()
    for jd in map(float, sys.argv[5:]):
        print("%.9f" % altitude(o, body, jd))
elif mode == "limb":
    o = observer(lat, lon, 0)
    body = ephem.Sun() if sys.argv[4] == "sun" else ephem.Moon()
    for jd in map(float, sys.argv[5:]):
        a = altitude(o, body, jd) + math.degrees(body.radius)
        b = altitude(o, body, jd + 1 / 1440.0) + math.degrees(body.radius)
        print("%.6f %.6f" % (a, b - a))
else:
    o = observer(lat, lon, 0)
    args = sys.argv[4:]
    for k in range(0, len(args), 3):
        horizon, rising, start = float(args[k]), args[k + 1] == "1", float(args[k + 2])
        o.horizon = str(horizon)
        fn = o.next_rising if rising else o.next_setting
        o.date = ephem.Date(start - DUBLIN)
        try:
            jd = fn(ephem.Sun(), use_center=True) + DUBLIN
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            jd = 0.0
        print("%.9f" % (jd if jd < start + 1 else 0.0))
