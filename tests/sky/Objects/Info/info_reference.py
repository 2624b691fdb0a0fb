#!/usr/bin/env python3
"""Jupiter from python3-ephem for the info-card test.

LAT LON JD HORIZON D0 -> "ra_hours dec_deg az_deg alt_deg rise_jd set_jd": the
topocentric astrometric right ascension and declination, airless azimuth and
altitude (pressure 0), and the first upper-limb rise and set after the local day
start D0 (Julian date, UTC) for the given horizon in degrees, 0 for none.
"""
import math
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, noon

lat, lon, jd, horizon, d0 = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4], float(sys.argv[5])
o = ephem.Observer()
o.lat, o.lon, o.elevation, o.pressure = lat, lon, 0, 0
o.date = ephem.Date(jd - DUBLIN)
j = ephem.Jupiter(o)
out = [math.degrees(j.a_ra) / 15, math.degrees(j.a_dec), math.degrees(j.az), math.degrees(j.alt)]
o.horizon = horizon
for rising in (True, False):
    o.date = ephem.Date(d0 - DUBLIN)
    t = (o.next_rising if rising else o.next_setting)(ephem.Jupiter()) + DUBLIN
    out.append(t if t < d0 + 1 else 0.0)
print(" ".join("%.9f" % v for v in out))
