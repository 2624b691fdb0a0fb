#!/usr/bin/env python3
"""Writes the brightness-ordered id lists of the generated sky-object catalogue.

usage: brightness_ids.py SKY_OBJECTS.sqlite OUT.json

OUT holds {"stars": [...], "deepSky": [...], "constellations": [...]}: the 534
brightest stars, the 58 brightest deep-sky objects and every constellation
ordered by its brightest star, brightest first; equal magnitudes by id.
"""
import json
import os
import sqlite3
import sys

STARS, DEEP_SKY = 534, 58


def ids(db, sql):
    return [row[0] for row in db.execute(sql)]


def main(source, target):
    db = sqlite3.connect("file:%s?mode=ro" % source, uri=True)
    lists = {
        "stars": ids(db, "SELECT id FROM star ORDER BY magnitude, id LIMIT %d" % STARS),
        "deepSky": ids(db, "SELECT id FROM deepSpace ORDER BY magnitude, id LIMIT %d" % DEEP_SKY),
        "constellations": ids(
            db,
            "SELECT c.id FROM constellation c LEFT JOIN stars_in_constellation sc ON sc.constellationId = c.id "
            "LEFT JOIN star s ON s.id = sc.starId GROUP BY c.id ORDER BY MIN(COALESCE(s.magnitude, c.magnitude)), c.id",
        ),
    }
    db.close()
    if len(lists["stars"]) < STARS or len(lists["deepSky"]) < DEEP_SKY or not lists["constellations"]:
        sys.exit("brightness_ids.py: the catalogue holds too few objects")
    tmp = target + ".tmp"
    with open(tmp, "w") as f:
        json.dump(lists, f)
    os.replace(tmp, target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
