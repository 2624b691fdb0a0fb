#!/usr/bin/env python3
"""Tilt of the Moon's north pole against the zenith as seen by an observer,
degrees, from python3-ephem's topocentric Moon and parallactic angle and the
IAU rotation elements of the Moon (pole in J2000, main periodic terms).

Arguments: LAT LON JD...; prints one tilt per date: the pole's position angle
minus the zenith's (the parallactic angle), both from north through east,
reduced to (-180, 180].
"""
import math
import sys

import ephem

DUBLIN = 2415020.0


def moon_pole(jd):
    d = jd - 2451545.0
    t = d / 36525
    e = [math.radians(x) for x in (125.045 - 0.0529921 * d, 250.089 - 0.1059842 * d, 260.008 + 13.0120009 * d,
                                   176.625 + 13.3407154 * d, 357.529 + 0.9856003 * d, 311.589 + 26.4057084 * d,
                                   134.963 + 13.0649930 * d, 276.617 + 0.3287146 * d, 34.226 + 1.7484877 * d,
                                   15.134 - 0.1589763 * d, 119.743 + 0.0036096 * d, 239.961 + 0.1643573 * d,
                                   25.053 + 12.9590088 * d)]
    ra = (269.9949 + 0.0031 * t - 3.8787 * math.sin(e[0]) - 0.1204 * math.sin(e[1]) + 0.0700 * math.sin(e[2])
          - 0.0172 * math.sin(e[3]) + 0.0072 * math.sin(e[5]) - 0.0052 * math.sin(e[9]) + 0.0043 * math.sin(e[12]))
    dec = (66.5392 + 0.0130 * t + 1.5419 * math.cos(e[0]) + 0.0239 * math.cos(e[1]) - 0.0278 * math.cos(e[2])
           + 0.0068 * math.cos(e[3]) - 0.0029 * math.cos(e[5]) + 0.0009 * math.cos(e[6]) + 0.0008 * math.cos(e[9])
           - 0.0009 * math.cos(e[12]))
    return math.radians(ra), math.radians(dec)


lat, lon = sys.argv[1], sys.argv[2]
o = ephem.Observer()
o.lat, o.lon, o.elevation, o.pressure = lat, lon, 0, 0
for jd in map(float, sys.argv[3:]):
    o.date = ephem.Date(jd - DUBLIN)
    m = ephem.Moon(o)
    pra, pdec = moon_pole(jd)
    pole = ephem.Equatorial(pra, pdec, epoch=ephem.J2000)
    pole = ephem.Equatorial(pole, epoch=o.date)
    a, dlt, ap, dp = float(m.ra), float(m.dec), float(pole.ra), float(pole.dec)
    pa = math.atan2(math.cos(dp) * math.sin(ap - a),
                    math.sin(dp) * math.cos(dlt) - math.cos(dp) * math.sin(dlt) * math.cos(ap - a))
    tilt = math.degrees(pa - float(m.parallactic_angle()))
    print("%.6f" % (math.remainder(tilt, 360.0)))
