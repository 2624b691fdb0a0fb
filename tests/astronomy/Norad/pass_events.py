"""Reference passes for the pass-search tests, from skyfield and PyEphem.

Usage: pass_events.py LINE1 LINE2 LAT LON START_JD END_JD
Prints one line per event, "skyfield KIND JD ELEVATION_DEG" with KIND rise,
max or set, then "ephem RISE_JD MAX_JD MAX_DEG SET_JD" for each pass PyEphem
finds starting in the window. Both take the horizon at 0 degrees with no
refraction; skyfield propagates with WGS-72.
"""
import math
import sys

import ephem
from skyfield.api import EarthSatellite, load, wgs84

line1, line2 = sys.argv[1], sys.argv[2]
lat, lon = float(sys.argv[3]), float(sys.argv[4])
start_jd, end_jd = float(sys.argv[5]), float(sys.argv[6])

ts = load.timescale(builtin=True)
sat = EarthSatellite(line1, line2, "sat", ts)
place = wgs84.latlon(lat, lon)


def utc(jd):
    return ts.utc(2000, 1, 1.0 + (jd - 2451544.5))


def utc_jd(t):
    return t.utc_datetime().timestamp() / 86400.0 + 2440587.5


t0, t1 = utc(start_jd), utc(end_jd)
times, events = sat.find_events(place, t0, t1, altitude_degrees=0.0)
names = {0: "rise", 1: "max", 2: "set"}
for t, e in zip(times, events):
    alt = (sat - place).at(t).altaz()[0].degrees
    print("skyfield %s %.8f %.4f" % (names[int(e)], utc_jd(t), alt))

observer = ephem.Observer()
observer.lat = str(lat)
observer.lon = str(lon)
observer.elevation = 0
observer.pressure = 0
observer.horizon = "0"
body = ephem.readtle("sat", line1, line2)
DUBLIN = 2415020.0  # ephem counts days from 1899-12-31 12h
observer.date = start_jd - DUBLIN
while True:
    try:
        rise, _, top, top_alt, down, _ = observer.next_pass(body)
    except Exception:
        break
    if rise is None or float(rise) + DUBLIN > end_jd:
        break
    print("ephem %.8f %.8f %.4f %.8f" % (float(rise) + DUBLIN, float(top) + DUBLIN, math.degrees(top_alt), float(down) + DUBLIN))
    observer.date = float(down) + 1.0 / 1440.0
