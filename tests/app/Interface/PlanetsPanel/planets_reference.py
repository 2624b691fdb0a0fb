#!/usr/bin/env python3
"""Reference values of the planets panel from python3-ephem.

night LAT LON HORIZON D0... -> per local-day start D0 (Julian date, UTC):
    the first sunset inside [D0, D0 + 1), then the first sunrise within a day
    after that sunset (after D0 when there is none); 0 for none. The airless
    upper limb through HORIZON degrees, where the caller's refraction lifts
    it onto the horizon.
bodies LAT LON JD -> for the Sun, Mercury, Venus, the Moon, Mars, Jupiter,
    Saturn, Uranus and Neptune: azimuth and airless altitude in degrees,
    distance in AU, and the constellation as an index into Ari, Tau, Gem,
    Cnc, Leo, Vir, Lib, Sco, Sgr, Cap, Aqr, Psc (12 for Oph, -1 for others).
"""
import math
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, noon
ZODIAC = ["Ari", "Tau", "Gem", "Cnc", "Leo", "Vir", "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc", "Oph"]


def observer(lat, lon):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = 0
    o.pressure = 0  # airless: the caller's horizon carries the refraction
    return o


def cross(o, fn, start, end):
    o.date = ephem.Date(start - DUBLIN)
    try:
        jd = fn(ephem.Sun()) + DUBLIN
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return 0.0
    return jd if jd < end else 0.0


def night(lat, lon, horizon, days):
    o = observer(lat, lon)
    o.horizon = str(horizon)
    for d0 in days:
        sunset = cross(o, o.next_setting, d0, d0 + 1)
        start = sunset if sunset else d0
        print("%.8f %.8f" % (sunset, cross(o, o.next_rising, start, start + 1)))


def bodies(lat, lon, jd):
    o = observer(lat, lon)
    o.date = ephem.Date(jd - DUBLIN)
    for body in (ephem.Sun(), ephem.Mercury(), ephem.Venus(), ephem.Moon(), ephem.Mars(), ephem.Jupiter(),
                 ephem.Saturn(), ephem.Uranus(), ephem.Neptune()):
        body.compute(o)
        name = ephem.constellation(body)[0]
        index = ZODIAC.index(name) if name in ZODIAC else -1
        print("%.6f %.6f %.9f %d" % (math.degrees(body.az), math.degrees(body.alt), body.earth_distance, index))


def main(argv):
    mode, lat, lon = argv[1], float(argv[2]), float(argv[3])
    values = [float(v) for v in argv[4:]]
    if mode == "night":
        night(lat, lon, values[0], values[1:])
    elif mode == "bodies":
        bodies(lat, lon, values[0])
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main(sys.argv)
