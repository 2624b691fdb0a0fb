#!/usr/bin/python3
"""Great Red Spot central-meridian crossings seen from the Earth, from PyEphem.

Usage: grs_transit_reference.py FROM_JD TO_JD GRS_JD GRS_LONGITUDE GRS_DRIFT
The spot's System II longitude is GRS_LONGITUDE + GRS_DRIFT x (jd - GRS_JD)
degrees; PyEphem gives the System II longitude of the central meridian as seen
(light time included). Prints one UTC Julian date per crossing.
"""
import math
import sys

import ephem

DJD = 2415020.0  # PyEphem dates count from 1899-12-31 12:00


def offset(jupiter, jd, epoch, longitude, drift):
    jupiter.compute(ephem.Date(jd - DJD))
    spot = math.radians(longitude + drift * (jd - epoch))
    # The meridian's longitude grows with time; the difference wraps to -pi..pi.
    return math.remainder(float(jupiter.cmlII) - spot, 2 * math.pi)


def main():
    start, end, epoch, longitude, drift = (float(a) for a in sys.argv[1:6])
    jupiter = ephem.Jupiter()
    step = 10.0 / 1440
    jd = start
    before = offset(jupiter, jd, epoch, longitude, drift)
    while jd < end:
        after = offset(jupiter, jd + step, epoch, longitude, drift)
        if before < 0 <= after and after - before < math.pi:
            lo, hi = jd, jd + step
            while hi - lo > 0.5 / 86400:
                mid = (lo + hi) / 2
                if offset(jupiter, mid, epoch, longitude, drift) < 0:
                    lo = mid
                else:
                    hi = mid
            print("%.7f" % ((lo + hi) / 2))
        before = after
        jd += step


if __name__ == "__main__":
    main()
