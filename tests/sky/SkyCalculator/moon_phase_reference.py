#!/usr/bin/env python3
"""Julian dates (UTC) of the new and full moons that python3-ephem finds after
each date given as a Julian date, as "new full" pairs, one per line."""
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, noon

for arg in sys.argv[1:]:
    start = ephem.Date(float(arg) - DUBLIN)
    print("%.6f %.6f" % (ephem.next_new_moon(start) + DUBLIN, ephem.next_full_moon(start) + DUBLIN))
