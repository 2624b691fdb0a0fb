"""Reference numbers for the satellite sky object tests, from PyEphem.

Usage:
  satellite_reference.py state LINE1 LINE2 LAT LON JD
      prints "ALT_DEG AZ_DEG ECLIPSED" (ECLIPSED 1 in the Earth's shadow)
  satellite_reference.py shadow LINE1 LINE2 LAT LON FROM_JD TO_JD
      prints the first JD, in steps of one second, at which the shadow flag changes
  satellite_reference.py pass LINE1 LINE2 LAT LON FROM_JD
      prints "RISE_JD MAX_JD SET_JD" of the next pass
  satellite_reference.py topo LINE1 LINE2 LAT LON JD
      prints "ALT_DEG AZ_DEG" from skyfield for an observer on the WGS-84
      ellipsoid at sea level
  satellite_reference.py sub LINE1 LINE2 LAT LON JD
      prints "LAT_DEG LON_DEG HEIGHT_KM" of the WGS-84 point under the
      satellite, from skyfield (LAT and LON unused)
All with the horizon at 0 degrees and no refraction (pressure 0).
"""
import math
import sys

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899-12-31 12h
mode, line1, line2 = sys.argv[1], sys.argv[2], sys.argv[3]
lat, lon = sys.argv[4], sys.argv[5]
observer = ephem.Observer()
observer.lat, observer.lon = lat, lon
observer.elevation = 0
observer.pressure = 0
observer.horizon = "0"
body = ephem.readtle("sat", line1, line2)


def at(jd):
    observer.date = jd - DUBLIN
    body.compute(observer)
    return body


if mode == "state":
    b = at(float(sys.argv[6]))
    print("%.6f %.6f %d" % (math.degrees(b.alt), math.degrees(b.az), 1 if b.eclipsed else 0))
elif mode == "topo":
    from skyfield.api import EarthSatellite, load, wgs84

    ts = load.timescale(builtin=True)
    sat = EarthSatellite(line1, line2, "sat", ts)
    jd = float(sys.argv[6])
    here = wgs84.latlon(float(lat), float(lon), elevation_m=0)
    alt, az, _ = (sat - here).at(ts.utc(2000, 1, 1.0 + (jd - 2451544.5))).altaz()
    print("%.6f %.6f" % (alt.degrees, az.degrees))
elif mode == "sub":
    from skyfield.api import EarthSatellite, load, wgs84

    ts = load.timescale(builtin=True)
    sat = EarthSatellite(line1, line2, "sat", ts)
    jd = float(sys.argv[6])
    p = wgs84.geographic_position_of(sat.at(ts.utc(2000, 1, 1.0 + (jd - 2451544.5))))
    print("%.6f %.6f %.4f" % (p.latitude.degrees, p.longitude.degrees, p.elevation.km))
elif mode == "shadow":
    start, end = float(sys.argv[6]), float(sys.argv[7])
    first = at(start).eclipsed
    i = 1
    while start + i / 86400.0 <= end:
        if at(start + i / 86400.0).eclipsed != first:
            print("%.8f" % (start + i / 86400.0))
            break
        i += 1
elif mode == "pass":
    observer.date = float(sys.argv[6]) - DUBLIN
    rise, _, top, _, down, _ = observer.next_pass(body)
    print("%.8f %.8f %.8f" % (float(rise) + DUBLIN, float(top) + DUBLIN, float(down) + DUBLIN))
