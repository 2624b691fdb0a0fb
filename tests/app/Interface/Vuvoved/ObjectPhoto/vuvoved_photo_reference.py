#!/usr/bin/env python3
"""Reference figures for the photo render test, from python3-ephem, seen from
Berlin without refraction: lit share, and the bright limb's angle from the
zenith (bright-limb position angle less the parallactic angle, degrees,
counter-clockwise); Saturn's ring opening as seen from the Earth."""
import math

import ephem

obs = ephem.Observer()
obs.lat, obs.lon, obs.elevation, obs.pressure = "52.52", "13.405", 0, 0


def limb(body, date):
    obs.date = date
    b, s = body(obs), ephem.Sun(obs)
    ra, dec, sra, sdec = float(b.ra), float(b.dec), float(s.ra), float(s.dec)
    chi = math.atan2(math.cos(sdec) * math.sin(sra - ra),
                     math.sin(sdec) * math.cos(dec) - math.cos(sdec) * math.sin(dec) * math.cos(sra - ra))
    h = float(obs.sidereal_time()) - ra
    q = math.atan2(math.sin(h), math.tan(float(obs.lat)) * math.cos(dec) - math.sin(dec) * math.cos(h))
    angle = (math.degrees(chi - q) + 180) % 360 - 180
    return ephem.julian_date(obs.date), b.phase / 100, angle


for name, body, date in [("moon", ephem.Moon, "2026/1/21 18:00"), ("moon", ephem.Moon, "2026/1/26 18:00"),
                         ("moon", ephem.Moon, "2026/1/29 18:00"), ("moon", ephem.Moon, "2026/2/1 18:00"),
                         ("venus", ephem.Venus, "2026/9/15 18:00")]:
    print(name, date, "jd %.2f share %.4f limb %.2f" % limb(body, date))
obs.date = "2028/10/15 18:00"
saturn = ephem.Saturn(obs)
print("saturn 2028/10/15 18:00 jd %.2f earth_tilt %.2f" % (ephem.julian_date(obs.date),
                                                          math.degrees(float(saturn.earth_tilt))))
