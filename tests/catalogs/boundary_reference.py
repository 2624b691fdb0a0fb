#!/usr/bin/python3
"""Counts stars and deep-sky objects whose constellation in the generated
database differs from the one python3-ephem's boundary lookup gives.
Usage: boundary_reference.py sky_objects.sqlite -> prints "checked mismatches"."""
import math
import sqlite3
import sys

import ephem


def same(ours, reference):
    # The reference splits Serpens into Se1 and Se2.
    return ours.upper() == reference.upper() or (ours == "Ser" and reference.startswith("Se"))


db = sqlite3.connect(sys.argv[1])
# Stars placed by the boundaries only: no designation and no figure line.
rows = db.execute(
    "SELECT s.ra, s.dec, c.name FROM star s JOIN stars_in_constellation m ON m.starId = s.id "
    "JOIN constellation c ON c.id = m.constellationId WHERE s.name IS NULL AND s.id NOT IN "
    "(SELECT star1Id FROM star_pair UNION SELECT star2Id FROM star_pair)").fetchall()
rows += db.execute(
    "SELECT d.ra, d.dec, c.name FROM deepSpace d JOIN constellation c ON c.id = d.constellationId").fetchall()
mismatches = 0
for ra, dec, name in rows:
    reference = ephem.constellation((math.radians(ra * 15), math.radians(dec)), epoch=ephem.J2000)[0]
    if not same(name, reference):
        mismatches += 1
print(len(rows), mismatches)
