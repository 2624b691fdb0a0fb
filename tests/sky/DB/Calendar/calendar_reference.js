// Reference events for the generated calendar from astronomy-engine, printed
// as "kind jd" pairs, UTC Julian dates, in time order.
//   apsides FROM TO -> 0 perigee, 1 apogee of the Moon
//   oppositions FROM TO -> 4 Mars ... 8 Neptune, the planet's apparent geocentric
//       longitude 180 degrees from the Sun's (aberration and light time applied)
//   elongations FROM TO -> 1 Mercury, 2 Venus at their greatest elongations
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
if (mode === 'oppositions') {
  const found = [];
  const lon = (body, t) => A.Ecliptic(A.GeoVector(body, t, true)).elon;
  ['Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune'].forEach((name, i) => {
    const f = (jd) => {
      const t = toTime(jd);
      let d = (lon(A.Body[name], t) - lon(A.Body.Sun, t) - 180) % 360;
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      return d;
    };
    // Sign changes of f near 0 only; the far side wraps by 360 degrees.
    let a = from, fa = f(a);
    for (let b = a + 1; a < to; a = b, fa = fb, b = a + 1) {
      var fb = f(b);
      if ((fa > 0) !== (fb > 0) && Math.abs(fa - fb) < 90) {
        let lo = a, hi = b;
        while (hi - lo > 0.1 / 86400) {
          const m = (lo + hi) / 2;
          if ((f(m) > 0) === (fa > 0)) lo = m; else hi = m;
        }
        found.push([(lo + hi) / 2, i + 4]);
      }
    }
  });
  found.sort((x, y) => x[0] - y[0]).forEach(([jd, k]) => out.push(`${k} ${jd.toFixed(7)}`));
}
if (mode === 'elongations') {
  const found = [];
  ['Mercury', 'Venus'].forEach((name, i) => {
    for (let t = toTime(from); ; ) {
      const e = A.SearchMaxElongation(A.Body[name], t);
      if (toJd(e.time) >= to) break;
      found.push([toJd(e.time), i + 1]);
      t = e.time.AddDays(10);
    }
  });
  found.sort((a, b) => a[0] - b[0]).forEach(([jd, k]) => out.push(`${k} ${jd.toFixed(7)}`));
}
process.stdout.write(out.join('\n') + '\n');
