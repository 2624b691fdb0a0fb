// Times satellite.js's SGP4 on the element sets given on stdin (two lines
// each) at the minutes given as arguments; prints "catalogue ns-per-call".
import { readFileSync } from 'node:fs';
import * as satellite from 'satellite.js';

const minutes = process.argv.slice(2).map(Number);
const lines = readFileSync(0, 'utf8').split('\n').filter((l) => l.length > 0);
for (let i = 0; i + 1 < lines.length; i += 2) {
  const satrec = satellite.twoline2satrec(lines[i], lines[i + 1]);
  let sink = 0;
  const run = (calls) => {
    for (let k = 0; k < calls; ++k) {
      const pv = satellite.sgp4(satrec, minutes[k % minutes.length]);
      if (pv && pv.position) sink += pv.position.x;
    }
  };
  run(200000); // let the JIT settle
  const calls = 1000000;
  const start = process.hrtime.bigint();
  run(calls);
  const ns = Number(process.hrtime.bigint() - start) / calls;
  console.log(`${lines[i].substring(2, 7)} ${ns.toFixed(2)} ${sink === 0 ? 0 : 1}`);
}
