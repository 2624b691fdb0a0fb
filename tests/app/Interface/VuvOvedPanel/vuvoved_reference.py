#!/usr/bin/env python3
# Independent figures for the Vuv Oved day data, from python3-ephem.
#   phase LAT LON BODY JD...  -> per date: illuminated percent, elongation in degrees
#   range LAT LON BODY JD0    -> lowest and highest altitude (degrees) over the day after JD0
#   transit LAT LON BODY JD0  -> the first upper transit after JD0 (Julian date, 0 for none)
#   daylength LAT LON Sun JD0 -> the Sun's set minus rise (days) of the day after JD0, upper limb, refracted
# Dates are Julian dates (UTC).
import math
import sys

import ephem

DJD = 2415020.0  # ephem counts days from 1899-12-31 12:00


def observer(lat, lon):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = 0
    o.pressure = 0
    return o


def body(name):
    return getattr(ephem, name)()


mode, lat, lon, name = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
o = observer(lat, lon)
b = body(name)
if mode == "phase":
    for jd in map(float, sys.argv[5:]):
        o.date = jd - DJD
        b.compute(o)
        print(b.phase, abs(math.degrees(b.elong)))
elif mode == "range":
    jd0 = float(sys.argv[5])
    alts = []
    for i in range(0, 24 * 12 + 1):
        o.date = jd0 + i / 288.0 - DJD
        b.compute(o)
        alts.append(math.degrees(b.alt))
    print(min(alts), max(alts))
elif mode == "transit":
    o.date = float(sys.argv[5]) - DJD
    try:
        print(float(o.next_transit(b)) + DJD)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        print(0)
elif mode == "daylength":
    o.pressure = 1010
    o.date = float(sys.argv[5]) - DJD
    rise = float(o.next_rising(b))
    o.date = rise
    print(float(o.next_setting(b)) - rise)
