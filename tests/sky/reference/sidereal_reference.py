#!/usr/bin/env python3
"""Greenwich mean sidereal time from python3-erfa (eraGmst06), in degrees.

Arguments: pairs "UTC TDB" of Julian dates; UT1 is taken equal to UTC, as the
code under test does, and TT from TDB (their difference, under 2 ms, moves
the angle by far less than a microsecond of time).
"""
import math
import sys

import erfa

args = sys.argv[1:]
for k in range(0, len(args), 2):
    utc, tdb = float(args[k]), float(args[k + 1])
    # The split keeps the digits of the fraction of the day.
    gmst = erfa.gmst06(2400000.5, utc - 2400000.5, 2400000.5, tdb - 2400000.5)
    print("%.15f" % math.degrees(gmst))
