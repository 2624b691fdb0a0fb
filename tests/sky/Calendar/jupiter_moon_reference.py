#!/usr/bin/python3
"""Centre-based phenomena of one Galilean moon, from PyEphem, as numbers.

Usage: jupiter_moon_reference.py MOON FROM_JD TO_JD
MOON is Io, Europa, Ganymede or Callisto. Prints "kind jd" per change, UTC
Julian dates, kind 0/1 shadow start/end, 2/3 hidden by Jupiter start/end,
4/5 transit start/end (in front and inside the disc, polar flattening 0.935),
6/7 the same for any part of the moon's disc on Jupiter's (first and last contact).
"""
import sys

import ephem

DJD = 2415020.0  # PyEphem dates count from 1899-12-31 12:00
JUPITER_KM = 71492.0
RADIUS_KM = {"Io": 1821.6, "Europa": 1560.8, "Ganymede": 2634.1, "Callisto": 2410.3}


def state(moon, jd, radius):
    moon.compute(ephem.Date(jd - DJD))
    reach = moon.x ** 2 + (moon.y / 0.935) ** 2
    front = moon.z > 0
    return (not moon.sun_visible, not moon.earth_visible, front and reach < 1, front and reach < (1 + radius) ** 2)


def main():
    moon = getattr(ephem, sys.argv[1])()
    radius = RADIUS_KM[sys.argv[1]] / JUPITER_KM
    start, end = float(sys.argv[2]), float(sys.argv[3])
    step = 30.0 / 86400
    jd = start
    before = state(moon, jd, radius)
    while jd < end:
        after = state(moon, jd + step, radius)
        for i in range(4):
            if before[i] != after[i]:
                lo, hi = jd, jd + step
                while hi - lo > 0.5 / 86400:
                    mid = (lo + hi) / 2
                    if state(moon, mid, radius)[i] == before[i]:
                        lo = mid
                    else:
                        hi = mid
                print(2 * i + (0 if after[i] else 1), "%.7f" % ((lo + hi) / 2))
        before = after
        jd += step


if __name__ == "__main__":
    main()
