// Reference events for the generated calendar from astronomy-engine, printed
// as "kind jd" pairs, UTC Julian dates, in time order.
//   apsides FROM TO -> 0 perigee, 1 apogee of the Moon
//   oppositions FROM TO -> 4 Mars ... 8 Neptune, the planet's apparent geocentric
//       longitude 180 degrees from the Sun's (aberration and light time applied)
//   elongations FROM TO -> 1 Mercury, 2 Venus at their greatest elongations
//   lunar FROM TO -> "kind start end peak" per lunar eclipse: 0 total, 1 partial,
//       2 penumbral, over its penumbral contacts
//   solar FROM TO -> "kind peak begin end distance" per solar eclipse: 3 total, 4 partial,
//       5 annular, 6 hybrid; begin and end the earliest and latest local partial
//       phase on a 10 degree grid of places; distance of the shadow axis from the
//       Earth's centre at the peak, km
//   approaches FROM TO -> "a b jd degrees" per closest approach within 3 degrees of two
//       of Mercury (1), Venus (2), Mars (4), Jupiter (5), Saturn (6) and the Moon (31),
//       geocentric, the planets with aberration and light time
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
if (mode === 'approaches') {
  const bodies = [[1, 'Mercury'], [2, 'Venus'], [4, 'Mars'], [5, 'Jupiter'], [6, 'Saturn']];
  const dir = (id, name, t) => (id === 31 ? A.GeoMoon(t) : A.GeoVector(A.Body[name], t, true));
  const angle = (a, b) => {
    const d = (a.x * b.x + a.y * b.y + a.z * b.z) / (Math.hypot(a.x, a.y, a.z) * Math.hypot(b.x, b.y, b.z));
    return Math.acos(Math.max(-1, Math.min(1, d))) * 180 / Math.PI;
  };
  const pairs = [];
  for (let i = 0; i < bodies.length; ++i) for (let j = i + 1; j < bodies.length; ++j) pairs.push([bodies[i], bodies[j], 0.5]);
  bodies.forEach((b) => pairs.push([[31, 'Moon'], b, 0.25]));
  const found = [];
  for (const [[ia, na], [ib, nb], step] of pairs) {
    const sep = (jd) => angle(dir(ia, na, toTime(jd)), dir(ib, nb, toTime(jd)));
    const slope = (jd) => sep(jd + 0.001) - sep(jd - 0.001);
    let before = slope(from);
    for (let a = from; a < to; a += step) {
      const after = slope(a + step);
      if (before < 0 && after >= 0) {
        let lo = a, hi = a + step;
        while (hi - lo > 0.1 / 86400) {
          const m = (lo + hi) / 2;
          if (slope(m) < 0) lo = m; else hi = m;
        }
        const at = (lo + hi) / 2;
        if (sep(at) < 3) found.push([at, ia, ib, sep(at)]);
      }
      before = after;
    }
  }
  found.sort((x, y) => x[0] - y[0]).forEach(([jd, a, b, s]) => out.push(`${a} ${b} ${jd.toFixed(7)} ${s.toFixed(5)}`));
}
if (mode === 'lunar') {
  const kinds = { total: 0, partial: 1, penumbral: 2 };
  for (let e = A.SearchLunarEclipse(toTime(from)); toJd(e.peak) < to; e = A.NextLunarEclipse(e.peak)) {
    const p = toJd(e.peak), half = e.sd_penum / 1440;
    out.push(`${kinds[e.kind]} ${(p - half).toFixed(7)} ${(p + half).toFixed(7)} ${p.toFixed(7)}`);
  }
}
if (mode === 'solar') {
  const kinds = { total: 3, partial: 4, annular: 5, hybrid: 6 };
  for (let e = A.SearchGlobalSolarEclipse(toTime(from)); toJd(e.peak) < to; e = A.NextGlobalSolarEclipse(e.peak)) {
    const peak = toJd(e.peak);
    let begin = peak, end = peak;
    for (let lat = -80; lat <= 80; lat += 10) {
      for (let lon = -180; lon < 180; lon += 10) {
        const local = A.SearchLocalSolarEclipse(toTime(peak - 0.4), new A.Observer(lat, lon, 0));
        const b = toJd(local.partial_begin.time), f = toJd(local.partial_end.time);
        if (b > peak + 0.4) continue;
        begin = Math.min(begin, b);
        end = Math.max(end, f);
      }
    }
    out.push(`${kinds[e.kind]} ${peak.toFixed(7)} ${begin.toFixed(7)} ${end.toFixed(7)} ${e.distance.toFixed(1)}`);
  }
}
process.stdout.write(out.join('\n') + '\n');
