#!/usr/bin/python3
"""Observed azimuth and altitude (degrees, no refraction) of catalogue directions, by erfa.

Arguments: lat lon utc ra_hours dec_degrees [ra_hours dec_degrees ...]
       or: lat lon utc galactic l_from l_to l_step
utc is YYYY-MM-DDTHH:MM:SSZ. Prints one "azimuth altitude" line per direction; for points of
the galactic equator (erfa's galactic frame), one "l azimuth altitude" line per longitude.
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

    def observed(ra, dec):
        aob, zob, *_ = erfa.atco13(ra, dec, 0, 0, 0, 0, u1, u2, 0.0, math.radians(lon), math.radians(lat), 0.0,
                                   0, 0, 0, 0, 0, 0)
        return math.degrees(aob) % 360, 90.0 - math.degrees(zob)

    if sys.argv[4] == "galactic":
        l_from, l_to, step = map(float, sys.argv[5:8])
        l = l_from
        while l <= l_to + 1e-9:
            print("%.4f %.6f %.6f" % ((l,) + observed(*erfa.g2icrs(math.radians(l), 0.0))))
            l += step
        return
    values = list(map(float, sys.argv[4:]))
    for ra, dec in zip(values[0::2], values[1::2]):
        print("%.6f %.6f" % observed(math.radians(ra * 15.0), math.radians(dec)))


main()
