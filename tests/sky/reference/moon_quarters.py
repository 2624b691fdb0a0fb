#!/usr/bin/env python3
"""The Moon's principal phases from python3-ephem, as "index jd" lines:
index 0 new, 1 first quarter, 2 full, 3 last quarter; Julian dates (UTC).

Arguments: FROM TO, Julian dates.
"""
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, noon
SEARCHES = (ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon, ephem.next_last_quarter_moon)

start, end = float(sys.argv[1]), float(sys.argv[2])
for index, search in enumerate(SEARCHES):
    t = start
    while True:
        jd = search(ephem.Date(t - DUBLIN)) + DUBLIN
        if jd >= end:
            break
        print("%d %.9f" % (index, jd))
        t = jd + 1
