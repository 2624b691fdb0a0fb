#!/usr/bin/env python3
"""Planet magnitudes from python3-skyfield's per-planet laws, one per line.

Each argument is "id,r,delta,phase[,tilt[,year]]": body id (1 Mercury ... 8
Neptune), Sun and observer distances in AU, the phase angle and Saturn's ring
tilt in degrees, the year for Neptune.
"""
import sys

from skyfield import magnitudelib as m


def magnitude(body, r, delta, phase, tilt, year):
    if body == 1:
        return m._mercury_magnitude(r, delta, phase)
    if body == 2:
        return m._venus_magnitude(r, delta, phase)
    if body == 4:
        return m._mars_magnitude(r, delta, phase)
    if body == 5:
        return m._jupiter_magnitude(r, delta, phase)
    if body == 6:
        return m._saturn_magnitude(r, delta, phase, tilt, tilt)
    if body == 7:
        return m._uranus_magnitude(r, delta, phase, tilt, tilt)
    if body == 8:
        return m._neptune_magnitude(r, delta, phase, year)
    raise SystemExit("no law for body %d" % body)


for arg in sys.argv[1:]:
    fields = [float(x) for x in arg.split(",")]
    body, r, delta, phase = int(fields[0]), fields[1], fields[2], fields[3]
    tilt = fields[4] if len(fields) > 4 else 0.0
    year = fields[5] if len(fields) > 5 else 2020.0
    print("%.6f" % float(magnitude(body, r, delta, phase, tilt, year)))
