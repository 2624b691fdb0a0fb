#!/usr/bin/python3
"""Prints J2000 ecliptic longitude and latitude of equatorial points, from
python3-ephem, for the table in SkyUtilsTest.cpp."""
import math

import ephem

for ra, dec in [(0.0, 0.0), (6, 30), (12.5, -40), (3.3, 80), (21.7, -5)]:
    eq = ephem.Equatorial(math.radians(ra * 15), math.radians(dec), epoch=ephem.J2000)
    ec = ephem.Ecliptic(eq, epoch=ephem.J2000)
    print(f"{{{ra}, {dec}, {math.degrees(ec.lon):.10f}, {math.degrees(ec.lat):.10f}}},")
