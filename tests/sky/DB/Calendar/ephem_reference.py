#!/usr/bin/python3
"""Reference events for the generated calendar from PyEphem, as "kind jd" per
event, UTC Julian dates, in time order.

Usage: ephem_reference.py MODE FROM_JD TO_JD
  phases: 0 new, 1 first quarter, 2 full, 3 last quarter
  seasons: 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice
"""
import sys

import ephem

DJD = 2415020.0  # PyEphem dates count from 1899-12-31 12:00
SEASON_BY_MONTH = {3: 0, 6: 1, 9: 2, 12: 3}


def events(step, start, end):
    date = ephem.Date(start - DJD)
    while True:
        date = step(date)
        if float(date) + DJD >= end:
            return
        yield date


def main():
    mode, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    found = []
    if mode == "phases":
        steps = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon, ephem.next_last_quarter_moon]
        for kind, step in enumerate(steps):
            found += [(float(d) + DJD, kind) for d in events(step, start, end)]
    elif mode == "seasons":
        for step in (ephem.next_equinox, ephem.next_solstice):
            found += [(float(d) + DJD, SEASON_BY_MONTH[d.tuple()[1]]) for d in events(step, start, end)]
    for jd, kind in sorted(found):
        print(kind, "%.7f" % jd)


if __name__ == "__main__":
    main()
