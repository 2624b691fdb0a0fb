#!/usr/bin/python3
"""Body-fixed place on the WGS-84 ellipsoid from python3-erfa.

LAT_DEG LON_DEG HEIGHT_M... (triples) -> per place "X Y Z" in metres, X to
longitude 0 on the equator, Z to the north pole.
"""
import math
import sys

import erfa

values = [float(a) for a in sys.argv[1:]]
for i in range(0, len(values), 3):
    lat, lon, height = values[i : i + 3]
    xyz = erfa.gd2gc(1, math.radians(lon), math.radians(lat), height)
    print("%.4f %.4f %.4f" % tuple(xyz))
