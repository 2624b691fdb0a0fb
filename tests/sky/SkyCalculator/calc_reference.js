// Reference numbers for the event calculator tests from astronomy-engine,
// printed whitespace separated. Julian dates are UTC.
//   eclipses FROM TO       -> per eclipse "type start end peak": lunar ones
//       (0 total, 1 partial, 2 penumbral) over their penumbral contacts, solar
//       ones (3 total, 4 partial, 5 annular, 6 hybrid) over the peak ± 3.5 h
//   penumbra FROM TO RS RM RE -> the times inside [FROM, TO] at which the Moon's
//       limb touches the Earth's penumbral cone, from the geocentric Sun and
//       Moon with the given radii (km), to a second
//   local LAT LON FROM     -> the next local solar eclipse: "begin peak end"
//       and the Sun's altitudes there
//   moonphase LAT LON (T JD)... -> per pair, the topocentric phase angle
//       (degrees, unsigned) at T, the Moon's elongation east of the Sun at T
//       (degrees, 0-360) and its illuminated percent at JD
//   zodiac FROM TO         -> "jd index" per change of the Sun's zodiac
//       constellation (0 Ari ... 11 Psc; Ophiuchus counted as Scorpius)
//   jmoons FROM TO RJ RSUN RIO REUROPA RGANYMEDE RCALLISTO -> per moon (0 Io,
//       1 Europa, 2 Ganymede, 3 Callisto) and kind (0 the moon's and
//       Jupiter's discs overlap seen from the Earth's centre, 1 the moon in
//       Jupiter's shadow or its shadow on Jupiter): "moon kind start end
//       depth front", depth the largest overlap in Jupiter's radii, front 1
//       when the moon is nearer than Jupiter (kind 0) or on the Sun's side
//       (kind 1); and "moon kind+2 time depth" for each near miss (an
//       overlap short of 0 by less than 0.05 radii). Jupiter's outline the
//       ellipse of its spheroid (RJ equatorial, 66854 km polar, pole from
//       RotationAxis), light time applied; radii in km
//   occult LAT LON BODY RA DEC RMOON RBODY FROM TO -> "start end" per span in
//       which the body (a planet name, or "star" at RA hours and DEC degrees,
//       J2000) lies within the Moon's disc seen from the place; radii in km
'use strict';
const path = require('path');
const A = require(path.join(process.env.NOCTILO_SKYREF_DIR, 'node_modules', 'astronomy-engine'));

const J2000 = 2451545.0;
const SECOND = 1 / 86400;
const toTime = (jd) => A.MakeTime(jd - J2000);
const toJd = (t) => t.ut + J2000;
const angle = (a, b) => {
  const d = (a.x * b.x + a.y * b.y + a.z * b.z) / (Math.hypot(a.x, a.y, a.z) * Math.hypot(b.x, b.y, b.z));
  return Math.acos(Math.max(-1, Math.min(1, d)));
};
const sub = (a, b) => ({ x: a.x - b.x, y: a.y - b.y, z: a.z - b.z });
const len = (a) => Math.hypot(a.x, a.y, a.z);

// Times in [from, to] at which f changes sign, on a grid refined by halving.
function zeros(f, from, to, step) {
  const out = [];
  let a = from, fa = f(a);
  while (a < to) {
    const b = Math.min(a + step, to), fb = f(b);
    if ((fa > 0) !== (fb > 0)) {
      let lo = a, hi = b;
      while (hi - lo > SECOND / 4) {
        const m = (lo + hi) / 2;
        if ((f(m) > 0) === (fa > 0)) lo = m; else hi = m;
      }
      out.push((lo + hi) / 2);
    }
    a = b, fa = fb;
  }
  return out;
}

const [mode, ...args] = process.argv.slice(2);
const out = [];
if (mode === 'eclipses') {
  const from = Number(args[0]), to = Number(args[1]);
  const lunarKind = { total: 0, partial: 1, penumbral: 2 };
  for (let e = A.SearchLunarEclipse(toTime(from)); toJd(e.peak) < to; e = A.NextLunarEclipse(e.peak)) {
    const p = toJd(e.peak), sd = e.sd_penum / 1440;
    out.push(`${lunarKind[e.kind]} ${(p - sd).toFixed(9)} ${(p + sd).toFixed(9)} ${p.toFixed(9)}`);
  }
  const solarKind = { total: 3, partial: 4, annular: 5, hybrid: 6 };
  for (let e = A.SearchGlobalSolarEclipse(toTime(from)); toJd(e.peak) < to; e = A.NextGlobalSolarEclipse(e.peak)) {
    const p = toJd(e.peak);
    out.push(`${solarKind[e.kind]} ${(p - 3.5 / 24).toFixed(9)} ${(p + 3.5 / 24).toFixed(9)} ${p.toFixed(9)}`);
  }
} else if (mode === 'penumbra') {
  const [from, to, rs, rm, re] = args.map(Number);
  const g = (jd) => {
    const t = toTime(jd);
    const sun = A.GeoVector(A.Body.Sun, t, false), moon = A.GeoMoon(t);
    const u = { x: -sun.x, y: -sun.y, z: -sun.z };
    const a = Math.PI / 2 + Math.asin((rs + re) / (len(u) * A.KM_PER_AU));
    const b = Math.acos((rm + re) / (len(moon) * A.KM_PER_AU));
    return a - b - angle(u, moon);
  };
  for (const z of zeros(g, from, to, 0.005)) out.push(z.toFixed(9));
} else if (mode === 'local') {
  const observer = new A.Observer(Number(args[0]), Number(args[1]), 0);
  const e = A.SearchLocalSolarEclipse(toTime(Number(args[2])), observer);
  for (const c of [e.partial_begin, e.peak, e.partial_end]) out.push(`${toJd(c.time).toFixed(9)} ${c.altitude.toFixed(6)}`);
} else if (mode === 'moonphase') {
  const observer = new A.Observer(Number(args[0]), Number(args[1]), 0);
  for (let k = 2; k + 1 < args.length; k += 2) {
    const phaseAt = (jd) => {
      const t = toTime(jd);
      const moon = A.GeoMoon(t), sun = A.GeoVector(A.Body.Sun, t, false), obs = A.ObserverVector(t, observer, false);
      return angle(sub(sun, moon), sub(obs, moon)) * 180 / Math.PI;
    };
    const t = Number(args[k]), jd = Number(args[k + 1]);
    const elongation = A.PairLongitude(A.Body.Moon, A.Body.Sun, toTime(t));
    const percent = 50 * (1 + Math.cos(phaseAt(jd) * Math.PI / 180));
    out.push(`${phaseAt(t).toFixed(6)} ${elongation.toFixed(6)} ${percent.toFixed(4)}`);
  }
} else if (mode === 'zodiac') {
  const names = ['Ari', 'Tau', 'Gem', 'Cnc', 'Leo', 'Vir', 'Lib', 'Sco', 'Sgr', 'Cap', 'Aqr', 'Psc'];
  const index = (jd) => {
    const eq = A.EquatorFromVector(A.GeoVector(A.Body.Sun, toTime(jd), true));
    const c = A.Constellation(eq.ra, eq.dec).symbol;
    return names.indexOf(c === 'Oph' ? 'Sco' : c);
  };
  const from = Number(args[0]), to = Number(args[1]);
  let a = from, ia = index(a);
  for (let b = from + 0.25; b <= to; b += 0.25) {
    const ib = index(b);
    if (ib !== ia) {
      let lo = a, hi = b;
      while (hi - lo > 60 * SECOND) {
        const m = (lo + hi) / 2;
        if (index(m) === ia) lo = m; else hi = m;
      }
      out.push(`${((lo + hi) / 2).toFixed(6)} ${ib}`);
    }
    a = b, ia = ib;
  }
} else if (mode === 'jmoons') {
  const [from, to, rj, rsun, ...radii] = args.map(Number);
  const names = ['io', 'europa', 'ganymede', 'callisto'];
  const geometry = (jd, k) => {
    const t = toTime(jd);
    const jup = A.GeoVector(A.Body.Jupiter, t, false);
    const back = A.MakeTime(jd - J2000 - len(jup) / A.C_AUDAY);
    const m = A.JupiterMoons(back)[names[k]];
    const w = { x: m.x, y: m.y, z: m.z };
    const q = { x: jup.x + w.x, y: jup.y + w.y, z: jup.z + w.z };
    const u = A.HelioVector(A.Body.Jupiter, back);
    return { jup, q, u, w };
  };
  const au = A.KM_PER_AU;
  const rp = rj * 66854 / 71492; // polar radius, km
  const dot = (a, b) => a.x * b.x + a.y * b.y + a.z * b.z;
  // Jupiter's outline seen along a line of sight (from the viewer to
  // Jupiter) is an ellipse; its radius (km) toward an offset across that line.
  const outline = (sight, offset, back) => {
    const pole = A.RotationAxis(A.Body.Jupiter, back).north;
    const s = 1 / len(sight);
    const sinB = dot(pole, sight) * s; // the pole's tilt toward the viewer
    const apparentPolar = Math.sqrt(rp * rp * (1 - sinB * sinB) + rj * rj * sinB * sinB);
    const poleOnSky = { x: pole.x - sight.x * s * sinB, y: pole.y - sight.y * s * sinB, z: pole.z - sight.z * s * sinB };
    const across = { x: offset.x - sight.x * s * dot(offset, sight) * s, y: offset.y - sight.y * s * dot(offset, sight) * s,
                     z: offset.z - sight.z * s * dot(offset, sight) * s };
    const c = dot(across, poleOnSky) / (len(across) * len(poleOnSky) || 1);
    return 1 / Math.sqrt((1 - c * c) / (rj * rj) + (c * c) / (apparentPolar * apparentPolar));
  };
  const fns = [
    (jd, k) => { // disc overlap, in Jupiter's equatorial radii
      const { jup, q, w } = geometry(jd, k);
      const back = A.MakeTime(jd - J2000 - len(jup) / A.C_AUDAY);
      const r = outline(jup, w, back);
      const rJ = Math.atan2(rj / au, len(jup));
      return (Math.atan2(r / au, len(jup)) + Math.atan2(radii[k] / au, len(q)) - angle(jup, q)) / rJ;
    },
    (jd, k) => { // shadow, the calculator's form with the outline seen from the Sun
      const { jup, u, w } = geometry(jd, k);
      const back = A.MakeTime(jd - J2000 - len(jup) / A.C_AUDAY);
      const r = outline(u, w, back);
      const a = Math.atan((rsun - r) / (len(u) * au)), b = Math.acos((radii[k] + r) / (len(w) * au));
      const theta = angle(u, w);
      return (Math.abs(a + theta - Math.PI / 2) - b) / Math.atan2(rj, len(w) * au);
    },
  ];
  for (let k = 0; k < 4; ++k)
    for (let kind = 0; kind < 2; ++kind) {
      const f = (jd) => fns[kind](jd, k);
      const step = 0.002;
      const z = zeros(f, from, to, step);
      let inside = f(from) > 0, start = inside ? from : 0;
      const span = (s, e) => {
        let depth = -1;
        for (let t = s; t <= e; t += (e - s) / 50) depth = Math.max(depth, f(t));
        const mid = (s + e) / 2, g = geometry(mid, k);
        const front = kind === 0 ? (g.jup.x * g.w.x + g.jup.y * g.w.y + g.jup.z * g.w.z < 0)
                                 : (g.u.x * g.w.x + g.u.y * g.w.y + g.u.z * g.w.z < 0);
        out.push(`${k} ${kind} ${s.toFixed(9)} ${e.toFixed(9)} ${depth.toFixed(5)} ${front ? 1 : 0}`);
      };
      for (const t of z) {
        if (!inside) start = t; else span(start, t);
        inside = !inside;
      }
      if (inside) span(start, to);
      // Near misses: local maxima of the overlap just short of zero.
      for (let t = from + step; t < to - step; t += step) {
        const a = f(t - step), b = f(t), c = f(t + step);
        if (b >= a && b >= c && b < 0 && b > -0.05) out.push(`${k} ${kind + 2} ${t.toFixed(9)} ${b.toFixed(5)}`);
      }
    }
} else if (mode === 'occult') {
  const observer = new A.Observer(Number(args[0]), Number(args[1]), 0);
  const bodyName = args[2];
  const [ra, dec, rMoon, rBody, from, to] = args.slice(3).map(Number);
  if (bodyName === 'star') A.DefineStar(A.Body.Star1, ra, dec, 1000);
  const body = bodyName === 'star' ? A.Body.Star1 : A.Body[bodyName];
  const g = (jd) => {
    const t = toTime(jd);
    const obs = A.ObserverVector(t, observer, false);
    const moon = sub(A.GeoMoon(t), obs);
    const other = sub(A.GeoVector(body, t, false), obs);
    const kmAu = A.KM_PER_AU;
    const r = Math.atan2(rMoon, len(moon) * kmAu) + (bodyName === 'star' ? 0 : Math.atan2(rBody, len(other) * kmAu));
    return r - angle(moon, other);
  };
  const z = zeros(g, from, to, 0.002);
  let inside = g(from) > 0, start = inside ? from : 0;
  for (const t of z) {
    if (!inside) start = t; else out.push(`${start.toFixed(9)} ${t.toFixed(9)}`);
    inside = !inside;
  }
  if (inside) out.push(`${start.toFixed(9)} ${to.toFixed(9)}`);
}
console.log(out.join('\n'));
