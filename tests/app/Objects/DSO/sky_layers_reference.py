#!/usr/bin/python3
"""Observed azimuth and altitude (degrees, no refraction) of points on the galactic equator, by erfa.

Arguments: lat lon utc l_from l_to l_step
utc is YYYY-MM-DDTHH:MM:SSZ. Prints one "l azimuth altitude" line per galactic longitude.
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
    l_from, l_to, step = map(float, sys.argv[4:7])
    l = l_from
    while l <= l_to + 1e-9:
        ra, dec = erfa.g2icrs(math.radians(l), 0.0)
        aob, zob, *_ = erfa.atco13(ra, dec, 0, 0, 0, 0, u1, u2, 0.0, math.radians(lon), math.radians(lat), 0.0,
                                   0, 0, 0, 0, 0, 0)
        print("%.4f %.6f %.6f" % (l, math.degrees(aob) % 360, 90.0 - math.degrees(zob)))
        l += step


main()
