#!/usr/bin/python3
"""Moon quarters from PyEphem, as numbers: "kind jd" per phase, UTC Julian dates.

Usage: moon_phase_times.py FROM_JD TO_JD
kind 0 new, 1 first quarter, 2 full, 3 last quarter.
"""
import sys

import ephem

DJD = 2415020.0  # PyEphem dates count from 1899-12-31 12:00


def main():
    start, end = float(sys.argv[1]), float(sys.argv[2])
    steps = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon, ephem.next_last_quarter_moon]
    found = []
    for kind, step in enumerate(steps):
        date = ephem.Date(start - DJD)
        while True:
            date = step(date)
            jd = float(date) + DJD
            if jd >= end:
                break
            found.append((jd, kind))
    for jd, kind in sorted(found):
        print(kind, "%.7f" % jd)


if __name__ == "__main__":
    main()
