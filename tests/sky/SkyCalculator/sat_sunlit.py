#!/usr/bin/env python3
"""First sunlit moments of a satellite, for the special-events tests.

usage: sat_sunlit.py LINE1 LINE2 LAT LON (START END)...

Per pair, the first UTC Julian date in [START, END], stepping one second,
at which python3-ephem finds the satellite out of the Earth's shadow; 0 when
it stays eclipsed throughout.
"""
import sys

import ephem

DUBLIN = 2415020.0
line1, line2 = sys.argv[1], sys.argv[2]
observer = ephem.Observer()
observer.lat, observer.lon, observer.elevation = sys.argv[3], sys.argv[4], 0
body = ephem.readtle("sat", line1, line2)
spans = list(map(float, sys.argv[5:]))
for start, end in zip(spans[0::2], spans[1::2]):
    found, jd = 0.0, start
    while jd <= end:
        observer.date = jd - DUBLIN
        body.compute(observer)
        if not body.eclipsed:
            found = jd
            break
        jd += 1.0 / 86400
    print("%.8f" % found)
