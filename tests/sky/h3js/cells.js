// Reference cells from h3-js for the H3 tests. Each input line is
// "deg|rad lat lng res": degrees as h3-js takes them, or radians (turned back
// into degrees, within an ulp of the same radians). One cell per output line,
// 15 hex digits as h3-js writes them.
const fs = require('fs');
const h3 = require('h3-js');

const out = [];
for (const line of fs.readFileSync(process.argv[2], 'utf8').split('\n')) {
  if (!line.trim()) continue;
  const [kind, a, b, r] = line.trim().split(/\s+/);
  const lat = kind === 'rad' ? Number(a) * 180 / Math.PI : Number(a);
  const lng = kind === 'rad' ? Number(b) * 180 / Math.PI : Number(b);
  out.push(h3.latLngToCell(lat, lng, Number(r)));
}
fs.writeFileSync(process.argv[3], out.join('\n') + '\n');
