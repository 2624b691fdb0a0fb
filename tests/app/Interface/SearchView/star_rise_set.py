#!/usr/bin/env python3
"""Next rise and next set (Julian dates, UTC) of a star after a date, seen
from a place: the reference the search rows' rise and set times are checked
against. PRESSURE_MBAR 0 gives the geometric horizon (no refraction), which
is the horizon of the sky's star altitudes.

usage: star_rise_set.py RA_HOURS DEC_DEG LAT_DEG LON_DEG JD [PRESSURE_MBAR]
"""
import sys

import ephem


def main():
    ra, dec, lat, lon, jd = (float(v) for v in sys.argv[1:6])
    observer = ephem.Observer()
    observer.lat = str(lat)
    observer.lon = str(lon)
    observer.elevation = 0
    if len(sys.argv) > 6:
        observer.pressure = float(sys.argv[6])
    observer.date = ephem.Date(jd - 2415020.0)
    star = ephem.FixedBody()
    star._ra = ephem.hours(ra * 3.141592653589793 / 12)
    star._dec = ephem.degrees(dec * 3.141592653589793 / 180)
    star._epoch = ephem.J2000
    rise = observer.next_rising(star)
    set_ = observer.next_setting(star)
    print("%.8f %.8f" % (float(rise) + 2415020.0, float(set_) + 2415020.0))


if __name__ == "__main__":
    main()
