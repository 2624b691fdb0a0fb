#!/usr/bin/env python3
"""Writes the packaged news database: the news store's tables and its three
feed parameters, with no news (the first download fills it)."""
import argparse

from schema_seed import write_seed


def check_params(db):
    names = sorted(row[0] for row in db.execute("SELECT name FROM feed_params"))
    if names != ["cursor", "language", "upload_date"]:
        raise SystemExit("news_seed: the schema must insert the three feed parameters, got %s" % names)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("schema", help="the SQL text of the tables and the parameter rows")
    parser.add_argument("out", help="the database file to write")
    args = parser.parse_args()
    write_seed(args.schema, args.out, check_params)


if __name__ == "__main__":
    main()
