#!/usr/bin/python3
"""Reference events for the generated calendar from PyEphem, as "kind jd" per
event, UTC Julian dates, in time order.

Usage: ephem_reference.py MODE FROM_JD TO_JD
  phases: 0 new, 1 first quarter, 2 full, 3 last quarter
  seasons: 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice
  lunar: "jd degrees" per full moon that passes within 1.7 degrees of the
      Earth's shadow axis, at its closest: the apparent geocentric Moon against
      the point opposite the apparent Sun, which is where the axis points once
      aberration has turned it
"""
import math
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


def shadow_distance(date):
    moon, sun = ephem.Moon(), ephem.Sun()
    moon.compute(date)
    sun.compute(date)
    return ephem.separation((moon.g_ra, moon.g_dec), (sun.g_ra + math.pi, -sun.g_dec))


def closest(f, lo, hi):
    """The minimum of f on [lo, hi] by golden-section search, to about 0.01 s."""
    g = (math.sqrt(5) - 1) / 2
    a, b = hi - g * (hi - lo), lo + g * (hi - lo)
    fa, fb = f(a), f(b)
    while hi - lo > 1e-7:
        if fa < fb:
            hi, b, fb = b, a, fa
            a = hi - g * (hi - lo)
            fa = f(a)
        else:
            lo, a, fa = a, b, fb
            b = lo + g * (hi - lo)
            fb = f(b)
    return (lo + hi) / 2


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
    elif mode == "lunar":
        for full in events(ephem.next_full_moon, start, end):
            peak = closest(shadow_distance, float(full) - 0.3, float(full) + 0.3)
            degrees = math.degrees(shadow_distance(peak))
            if degrees < 1.7:
                print("%.7f %.5f" % (peak + DJD, degrees))
        return
    for jd, kind in sorted(found):
        print(kind, "%.7f" % jd)


if __name__ == "__main__":
    main()
