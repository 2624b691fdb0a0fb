// Reference times from astronomy-engine, printed as numbers one per line.
//   quarters FROM TO            -> "index jd" per principal phase (0 new ... 3 last quarter)
//   altitude LAT LON (ALT DIR FROM)... -> per triple, the first time after FROM (within a
//       day) that the Sun's airless centre reaches ALT degrees, rising (DIR 1) or setting
//       (DIR -1); 0 for none
//   riseset LAT LON D0...       -> per local-day start D0, for the Sun then the Moon:
//       "rise set", the first rise and set inside [D0, D0 + 1) by SearchRiseSet, 0 for none
// Julian dates are UTC (astronomy-engine counts UT days from J2000).
'use strict';
const path = require('path');
const Astronomy = require(path.join(process.env.NOCTILO_SKYREF_DIR, 'node_modules', 'astronomy-engine'));

const J2000 = 2451545.0;
const toTime = (jd) => Astronomy.MakeTime(jd - J2000);
const toJd = (t) => t.ut + J2000;
const [mode, ...args] = process.argv.slice(2);
const out = [];
if (mode === 'quarters') {
  const end = Number(args[1]);
  let q = Astronomy.SearchMoonQuarter(toTime(Number(args[0])));
  while (toJd(q.time) < end) {
    out.push(`${q.quarter === 0 ? 0 : q.quarter} ${toJd(q.time).toFixed(9)}`);
    q = Astronomy.NextMoonQuarter(q);
  }
} else if (mode === 'altitude') {
  const observer = new Astronomy.Observer(Number(args[0]), Number(args[1]), 0);
  for (let k = 2; k + 2 < args.length + 1; k += 3) {
    const t = Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, Number(args[k + 1]), toTime(Number(args[k + 2])), 1,
                                       Number(args[k]));
    out.push(t ? toJd(t).toFixed(9) : '0');
  }
} else if (mode === 'riseset') {
  const observer = new Astronomy.Observer(Number(args[0]), Number(args[1]), 0);
  for (const d0 of args.slice(2).map(Number)) {
    for (const body of [Astronomy.Body.Sun, Astronomy.Body.Moon]) {
      const times = [+1, -1].map((direction) => {
        const t = Astronomy.SearchRiseSet(body, observer, direction, toTime(d0), 1);
        return t && toJd(t) < d0 + 1 ? toJd(t).toFixed(9) : '0';
      });
      out.push(times.join(' '));
    }
  }
}
console.log(out.join('\n'));
