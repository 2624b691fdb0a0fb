#!/usr/bin/python3
"""Julian dates of 1 January 0h UTC, from erfa, for the meteor schedule's year table."""
import erfa

for year in (1999, 2000, 2023, 2024, 2025, 2026, 2100):
    d1, d2 = erfa.cal2jd(year, 1, 1)
    print(f"{{{year}, {d1 + d2:.1f}}},")
