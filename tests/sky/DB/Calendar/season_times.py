#!/usr/bin/python3
"""Equinoxes and solstices from PyEphem, as numbers: "kind jd" per season, UTC Julian dates.

Usage: season_times.py FROM_JD TO_JD
kind 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice.
"""
import sys

import ephem

DJD = 2415020.0  # PyEphem dates count from 1899-12-31 12:00


def main():
    start, end = float(sys.argv[1]), float(sys.argv[2])
    found = []
    for step in (ephem.next_equinox, ephem.next_solstice):
        date = ephem.Date(start - DJD)
        while True:
            date = step(date)
            jd = float(date) + DJD
            if jd >= end:
                break
            month = ephem.Date(date).tuple()[1]
            found.append((jd, {3: 0, 6: 1, 9: 2, 12: 3}[month]))
    for jd, kind in sorted(found):
        print(kind, "%.7f" % jd)


if __name__ == "__main__":
    main()
