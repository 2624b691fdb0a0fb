// Points where the grid is hardest to get right, from h3-js itself: around
// the twelve pentagons and on the edges of cells. Prints "lat lng" lines (degrees).
const h3 = require('h3-js');
const out = [];
for (const res of [0, 3, 6]) {
  for (const p of h3.getPentagons(res)) {
    const [lat, lng] = h3.cellToLatLng(p);
    out.push([lat, lng]);
    for (const d of [1e-6, 0.01, 0.3, 2])
      for (const [a, b] of [[1, 0], [0, 1], [-1, 0], [0, -1], [0.7, 0.7], [-0.7, 0.7]]) out.push([lat + a * d, lng + b * d]);
  }
}
// Midpoints of cell edges, nudged a centimetre or less to either side (closer
// than that the last bits of the two sides' sines and cosines decide).
const seeds = [[55, 83], [48.85, 2.35], [-33.86, 151.2], [0, 0], [-17.7, 178.0], [64.7, -179.9], [89.5, 10], [-89.5, -120]];
for (const [lat, lng] of seeds) {
  for (const res of [3, 6]) {
    const cell = h3.latLngToCell(lat, lng, res);
    const centre = h3.cellToLatLng(cell);
    const ring = h3.cellToBoundary(cell);
    for (let i = 0; i < ring.length; ++i) {
      const [a, b] = [ring[i], ring[(i + 1) % ring.length]];
      const mid = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2];
      if (Math.abs(a[1] - b[1]) > 180) continue;
      // A corner is shared by three cells; just inside it belongs to this one.
      out.push([a[0] + (centre[0] - a[0]) * 1e-5, a[1] + (centre[1] - a[1]) * 1e-5]);
      for (const e of [-1e-8, 1e-8, -1e-7, 1e-7]) out.push([mid[0] + e, mid[1]], [mid[0], mid[1] + e]);
    }
  }
}
console.log(out.map(([a, b]) => `${a} ${b}`).join('\n'));
