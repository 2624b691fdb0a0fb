#!/usr/bin/python3
"""Topocentric azimuth and altitude of a fixed star from python3-ephem.

LAT LON RA_HOURS DEC_DEG JD... -> per JD "az alt" in degrees, for a J2000
position without proper motion, seen airless (pressure 0) from sea level.
"""
import math
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, noon

lat, lon, ra, dec = (float(a) for a in sys.argv[1:5])
star = ephem.FixedBody()
star._ra, star._dec, star._epoch = math.radians(ra * 15), math.radians(dec), ephem.J2000
o = ephem.Observer()
o.lat, o.lon = str(lat), str(lon)
o.elevation, o.pressure = 0, 0
for jd in sys.argv[5:]:
    o.date = ephem.Date(float(jd) - DUBLIN)
    star.compute(o)
    print(f"{math.degrees(star.az):.9f} {math.degrees(star.alt):.9f}")
