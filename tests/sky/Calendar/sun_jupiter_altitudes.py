#!/usr/bin/python3
"""Geometric altitudes (degrees) of the Sun and Jupiter for a place, from PyEphem.

Usage: sun_jupiter_altitudes.py LATITUDE LONGITUDE JD...
Prints "sun jupiter" per UTC Julian date, in order.
"""
import math
import sys

import ephem

DJD = 2415020.0  # PyEphem dates count from 1899-12-31 12:00


def main():
    place = ephem.Observer()
    place.lat, place.lon = sys.argv[1], sys.argv[2]
    place.pressure = 0  # no refraction
    sun, jupiter = ephem.Sun(), ephem.Jupiter()
    for jd in sys.argv[3:]:
        place.date = ephem.Date(float(jd) - DJD)
        sun.compute(place)
        jupiter.compute(place)
        print("%.3f %.3f" % (math.degrees(sun.alt), math.degrees(jupiter.alt)))


if __name__ == "__main__":
    main()
