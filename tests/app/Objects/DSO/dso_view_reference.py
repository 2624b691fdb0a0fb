#!/usr/bin/python3
"""Observed azimuth and altitude (degrees, no refraction) of catalogue directions, by erfa.

Arguments: lat lon utc ra_hours dec_degrees [ra_hours dec_degrees ...]
utc is YYYY-MM-DDTHH:MM:SSZ. Prints one "azimuth altitude" line per direction.
"""
import math
import sys

import erfa


def main():
    lat, lon = float(sys.argv[1]), float(sys.argv[2])
    date, clock = sys.argv[3].rstrip("Z").split("T")
    y, mo, d = map(int, date.split("-"))
    hh, mi, ss = clock.split(":")
    u1, u2 = erfa.dtf2d("UTC", y, mo, d, int(hh), int(mi), float(ss))
    values = list(map(float, sys.argv[4:]))
    for ra, dec in zip(values[0::2], values[1::2]):
        aob, zob, *_ = erfa.atco13(math.radians(ra * 15.0), math.radians(dec), 0, 0, 0, 0, u1, u2, 0.0,
                                   math.radians(lon), math.radians(lat), 0.0, 0, 0, 0, 0, 0, 0)
        print("%.6f %.6f" % (math.degrees(aob) % 360, 90.0 - math.degrees(zob)))


main()
