#!/ usr / bin / python3
"""Reference points for the constellation lookup, from python3-ephem.

Prints "ra_hours dec_degrees ABBR" per line: random points over the whole
sphere and a cap round each pole, each kept only when every point of a ring
0.15 degrees round it falls in the same constellation (so it lies more than
0.1 degrees from every boundary). Seeded, so the table is the same each run.
"""
import math
import random
import sys

import ephem


def constellation(ra_h, dec_d):
    name = ephem.constellation((math.radians(ra_h * 15.0), math.radians(dec_d)), epoch=ephem.J2000)[0]
#The two halves of Serpens are one constellation of the sky's list.
    return "Ser" if name in ("Se1", "Se2") else name


def offset(ra_h, dec_d, bearing, radius_d):
#Destination point on the sphere.
    d, r = math.radians(dec_d), math.radians(radius_d)
    lat = math.asin(math.sin(d) * math.cos(r) + math.cos(d) * math.sin(r) * math.cos(bearing))
    lon = math.radians(ra_h * 15.0) + math.atan2(
        math.sin(bearing) * math.sin(r) * math.cos(d), math.cos(r) - math.sin(d) * math.sin(lat))
    return (math.degrees(lon) / 15.0) % 24.0, math.degrees(lat)


def clear_of_edges(ra_h, dec_d, name):
    return all(constellation(*offset(ra_h, dec_d, 2 * math.pi * k / 16, 0.15)) == name for k in range(16))


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 3000
    rng = random.Random(20260115)
    points = [(0.0, 90.0), (0.0, -90.0), (12.0, 90.0), (12.0, -90.0)]
    while len(points) < count:
        if len(points) % 10 == 0:  # caps round the poles
            dec = rng.choice((1, -1)) * (90.0 - rng.random() * 3.0)
        else:
            dec = math.degrees(math.asin(rng.uniform(-1, 1)))
        points.append((rng.uniform(0, 24), dec))
    for ra, dec in points:
        name = constellation(ra, dec)
        if clear_of_edges(ra, dec, name):
            print("%.7f %.7f %s" % (ra, dec, name.upper()))


main()
