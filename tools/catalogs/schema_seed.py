#!/usr/bin/env python3
"""Writes a packaged database that holds only the tables of a committed schema
(the server fills it at run time)."""
import argparse
import os
import sqlite3


def write_seed(schema, out, check=None):
    """Runs the schema into a new file beside `out`, lets `check` look at it, then puts it in place."""
    with open(schema, encoding="utf-8") as f:
        ddl = f.read()
    partial = out + ".part"
    if os.path.exists(partial):
        os.remove(partial)
    db = sqlite3.connect(partial)
    db.executescript(ddl)
    if check:
        check(db)
    db.commit()
    db.close()
    os.replace(partial, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("schema", help="the SQL text of the tables")
    parser.add_argument("out", help="the database file to write")
    args = parser.parse_args()
    write_seed(args.schema, args.out)


if __name__ == "__main__":
    main()
