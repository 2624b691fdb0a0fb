// Reference planetary alignments from astronomy-engine, sampled every minute.
//   node alignments_reference.js LAT LON MINALT CONDITIONS DAY0 DAY1 ... DAYN
// CONDITIONS: "count:limit:skip,..." (skip 0 Uranus or Neptune, 1 both, 2 none).
// DAY0..DAYN: the UTC Julian dates of the local midnights that bound the N days.
// Night is the Sun's refracted upper limb below 0°; a planet counts while its
// refracted altitude is above MINALT. For each condition, each combination of
// planets and each unbroken stretch of night in which all of them count, the
// minutes at which their azimuths fit within the limit give one record: the
// first and last such minute, the smallest span and its minute, and the
// planets in descending azimuth from one edge of the group. Records of
// consecutive local days with the same planets and limit are then joined,
// keeping the smaller span (not with NOCTILO_ALIGNMENTS_RAW=1, which prints
// the records of each day as found, twins once). Prints per record:
//   start end limit minSpan minSpanJd count id...
'use strict';
const path = require('path');
const A = require(path.join(process.env.NOCTILO_SKYREF_DIR, 'node_modules', 'astronomy-engine'));

const J2000 = 2451545.0;
const MINUTE = 1 / 1440;
const EPS = 1e-6;
const [lat, lon, minAlt] = process.argv.slice(2, 5).map(Number);
const conditions = process.argv[5].split(',').map((c) => c.split(':').map(Number));
const days = process.argv.slice(6).map(Number);
const observer = new A.Observer(lat, lon, 0);
const PLANETS = [[A.Body.Mercury, 1], [A.Body.Venus, 2], [A.Body.Mars, 4], [A.Body.Jupiter, 5],
  [A.Body.Saturn, 6], [A.Body.Uranus, 7], [A.Body.Neptune, 8]];
const URANUS = 7, NEPTUNE = 8;

// Equatorial coordinates every ten minutes, linear in between (planets and the
// Sun move smoothly; the horizon transform is done at every minute).
const STRIDE = 10;
function track(body, from, count) {
  const ra = [], dec = [], dist = [];
  for (let k = 0; k <= count + STRIDE; k += STRIDE) {
    const e = A.Equator(body, A.MakeTime(from + k * MINUTE - J2000), observer, true, true);
    ra.push(e.ra); dec.push(e.dec); dist.push(e.dist);
  }
  return (k) => {
    const i = Math.floor(k / STRIDE), f = (k - i * STRIDE) / STRIDE;
    let r0 = ra[i], r1 = ra[i + 1];
    if (r1 - r0 > 12) r1 -= 24; else if (r0 - r1 > 12) r1 += 24;
    return { ra: r0 + (r1 - r0) * f, dec: dec[i] + (dec[i + 1] - dec[i]) * f, dist: dist[i] };
  };
}

// Span of descending azimuths and the list in its order across the sky; -1 when none fits.
function span(sorted, limit) {
  const n = sorted.length;
  if (n === 1) return [360, sorted];
  for (let i = 0; i < n; i++) {
    const gap = i + 1 < n ? sorted[i][0] - sorted[i + 1][0] : 360 - sorted[0][0] + sorted[n - 1][0];
    if (360 - gap <= limit) return [360 - gap, i + 1 < n ? sorted.slice(i + 1).concat(sorted.slice(0, i + 1)) : sorted];
  }
  return [-1, sorted];
}

function combinations(items, n, start = 0, chosen = [], out = []) {
  if (chosen.length === n) { out.push(chosen.slice()); return out; }
  for (let i = start; i < items.length; i++) {
    chosen.push(items[i]);
    combinations(items, n, i + 1, chosen, out);
    chosen.pop();
  }
  return out;
}

const records = [];
for (let d = 0; d + 1 < days.length; d++) {
  const from = days[d], to = days[d + 1];
  const count = Math.floor((to - from) / MINUTE + 1e-9);
  const sun = track(A.Body.Sun, from, count);
  const tracks = PLANETS.map(([body]) => track(body, from, count));
  // Per minute: null in daylight, else per planet [azimuth, up].
  const sky = [];
  for (let k = 0; k <= count; k++) {
    const time = A.MakeTime(from + k * MINUTE - J2000);
    const s = sun(k);
    const hs = A.Horizon(time, observer, s.ra, s.dec, 'normal');
    const radius = Math.asin(696000 / (s.dist * A.KM_PER_AU)) * 180 / Math.PI;
    if (hs.altitude + radius > 0) { sky.push(null); continue; }
    sky.push(tracks.map((t) => {
      const p = t(k);
      const h = A.Horizon(time, observer, p.ra, p.dec, 'normal');
      return [h.azimuth, h.altitude > minAlt];
    }));
  }
  conditions.forEach(([n, limit, skip]) => {
    const excludedLists = skip === 0 ? [[NEPTUNE], [URANUS]] : skip === 1 ? [[URANUS, NEPTUNE]] : [[]];
    for (const excluded of excludedLists) {
      const usable = PLANETS.map((p, i) => i).filter((i) => !excluded.includes(PLANETS[i][1]));
      for (const combo of combinations(usable, n)) {
        let run = null;
        const close = () => {
          if (run && run.last > run.first && run.holdStart !== null) {
            records.push({ day: d, start: from + run.holdStart * MINUTE, end: from + run.holdEnd * MINUTE, limit,
              min: run.min, minJd: run.minK === null ? 0 : from + run.minK * MINUTE, ids: run.ids });
          }
          run = null;
        };
        for (let k = 0; k <= count; k++) {
          const up = sky[k] !== null && combo.every((i) => sky[k][i][1]);
          if (!up) { close(); continue; }
          if (!run) run = { first: k, last: k, holdStart: null, holdEnd: null, min: limit, minK: null, ids: null };
          run.last = k;
          const sorted = combo.map((i) => [sky[k][i][0], PLANETS[i][1]]).sort((a, b) => b[0] - a[0]);
          const [width, ordered] = span(sorted, limit);
          if (!(width > 0 && width <= limit)) continue;
          if (run.holdStart === null) { run.holdStart = k; run.ids = ordered.map((x) => x[1]); }
          run.holdEnd = k;
          if (width < run.min) { run.min = width; run.minK = k; run.ids = ordered.map((x) => x[1]); }
        }
        close();
      }
    }
  });
}

// Joins a record with its continuation on the next local day, first come first served.
const sameIds = (a, b) => a.ids.length === b.ids.length && a.ids.every((id) => b.ids.includes(id));
const equal = (a, b) => ['start', 'end', 'limit', 'min', 'minJd'].every((k) => Math.abs(a[k] - b[k]) <= EPS) && sameIds(a, b);
const dayOf = (jd) => { let d = 0; while (d + 1 < days.length && days[d + 1] <= jd + EPS) d++; return d; };
const absorbed = new Set();
const visited = new Set();
const order = [];
// Equal records (the twins of Uranus-or-Neptune conditions) count once.
const copies = [];
for (const r of records) if (!copies.some((c) => equal(c, r))) copies.push({ ...r, ids: r.ids.slice() });
const raw = process.env.NOCTILO_ALIGNMENTS_RAW === '1';
for (let i = 0; i < copies.length && !raw; i++) {
  visited.add(i);
  if (absorbed.has(i)) continue;
  for (let j = 0; j < copies.length; j++) {
    if (visited.has(j) || absorbed.has(j)) continue;
    const a = copies[i], b = copies[j];
    let merges = equal(a, b);
    if (!merges && a.limit === b.limit && sameIds(a, b) && dayOf(b.start) === dayOf(a.end) + 1) {
      if (a.min > b.min) { a.ids = b.ids.slice(); a.minJd = b.minJd; a.min = b.min; }
      a.end = b.end;
      merges = true;
    }
    if (merges) { absorbed.add(j); order.push(j); }
  }
}
const gone = order.map((j) => copies[j]);
let result = copies.slice();
for (const g of gone) {
  const at = result.findIndex((r) => equal(r, g));
  if (at >= 0) result.splice(at, 1);
}
const out = [];
for (const r of result) {
  out.push([r.start.toFixed(6), r.end.toFixed(6), r.limit, r.min.toFixed(4), r.minJd.toFixed(6), r.ids.length,
    ...r.ids].join(' '));
}
process.stdout.write(out.join('\n') + '\n');
