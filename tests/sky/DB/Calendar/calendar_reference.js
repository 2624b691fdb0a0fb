// Reference events for the generated calendar from astronomy-engine, printed
// as "kind jd" pairs, UTC Julian dates, in time order.
//   apsides FROM TO -> 0 perigee, 1 apogee of the Moon
'use strict';
const path = require('path');
const A = require(path.join(process.env.NOCTILO_SKYREF_DIR, 'node_modules', 'astronomy-engine'));

const J2000 = 2451545.0;
const toTime = (jd) => A.MakeTime(jd - J2000);
const toJd = (t) => t.ut + J2000;

const [mode, from, to] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4])];
const out = [];
if (mode === 'apsides') {
  for (let a = A.SearchLunarApsis(toTime(from)); toJd(a.time) < to; a = A.NextLunarApsis(a)) {
    out.push(`${a.kind === A.ApsisKind.Pericenter ? 0 : 1} ${toJd(a.time).toFixed(7)}`);
  }
}
process.stdout.write(out.join('\n') + '\n');
