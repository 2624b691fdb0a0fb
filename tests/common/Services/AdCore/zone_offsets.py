#!/usr/bin/env python3
# Reference offsets (minutes east of UTC) for the zone table of StatesProviderTest,
# from the system tz database through Python's zoneinfo.
import datetime
import zoneinfo

CASES = [("Pacific/Marquesas", "2027-01-15"), ("Asia/Kolkata", "2027-01-15"), ("America/St_Johns", "2027-01-15"),
         ("America/St_Johns", "2027-07-15"), ("UTC", "2027-01-15")]

for zone, day in CASES:
    t = datetime.datetime.fromisoformat(day + "T12:00:00+00:00")
    minutes = int(t.astimezone(zoneinfo.ZoneInfo(zone)).utcoffset().total_seconds() // 60)
    print(f'{{"{zone}", {int(t.timestamp() * 1000)}, {minutes}}},')
