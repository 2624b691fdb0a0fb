#!/usr/bin/env python3
"""Rises and sets of the Moon, Venus, Mars, Jupiter and Saturn from python3-ephem.

LAT LON START FINISH -> per body in that order: the count n of crossings in
    [START, FINISH] (Julian dates, UTC), then n pairs "kind jd" with kind 1
    for a rise and 2 for a set, in time order. The standard rise of the
    upper limb with refraction at 1010 mbar and 15 °C.
"""
import sys

import ephem

DUBLIN = 2415020.0


def crossings(body, lat, lon, start, finish):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = 0
    out = []
    for kind, step in ((1, o.next_rising), (2, o.next_setting)):
        o.date = ephem.Date(start - DUBLIN)
        while True:
            try:
                jd = step(body) + DUBLIN
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            if jd > finish:
                break
            out.append((jd, kind))
            o.date = ephem.Date(jd - DUBLIN + 1 / 86400.0)
    return sorted(out)


def main():
    lat, lon, start, finish = (float(a) for a in sys.argv[1:5])
    values = []
    for body in (ephem.Moon(), ephem.Venus(), ephem.Mars(), ephem.Jupiter(), ephem.Saturn()):
        found = crossings(body, lat, lon, start, finish)
        values.append(len(found))
        for jd, kind in found:
            values.extend((kind, jd))
    print(" ".join(repr(float(v)) for v in values))


if __name__ == "__main__":
    main()
