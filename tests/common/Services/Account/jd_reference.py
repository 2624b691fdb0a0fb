#!/ usr / bin / python3
"""Prints Julian days of UTC calendar times from ERFA, for AccountTokenTest."""
import erfa

CASES = [
    (2000, 1, 1, 12, 0, 0, 0),
    (1582, 10, 15, 12, 0, 0, 0),
    (1858, 11, 17, 0, 0, 0, 0),
    (1987, 6, 19, 12, 0, 0, 0),
    (2026, 12, 28, 18, 30, 15, 250),
    (2024, 2, 29, 6, 45, 30, 500),
    (1900, 3, 1, 23, 59, 59, 999),
]
for y, m, d, h, n, s, f in CASES:
    a, b = erfa.dtf2d("UTC", y, m, d, h, n, s + f / 1000.0)
    print("{%d, %d, %d, %d, %d, %d, %d, %.9f}," % (y, m, d, h, n, s, f, a + b))
