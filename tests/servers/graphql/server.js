'use strict';
// Loopback GraphQL server for the client tests: automatic persisted queries
// (a miss answers 200 with PersistedQueryNotFound, a POST registers the
// document after checking its SHA-256), ETags with 304, and behaviour the
// tests set through POST /__control. GET /__log lists the requests seen and
// GET /__answered the operations answered, with their variables, and
// GET /__impressions the house-ad reports.
// Prints its port on the first line of stdout; listens on 127.0.0.1 only.
const http = require('http');
const crypto = require('crypto');
const { buildSchema, graphql, parse, getOperationAST } = require('graphql');
const sky = require('./sky');
const satellites = require('./satellites');
const weather = require('./weather');
const push = require('./push');
const ads = require('./ads');
const calendar = require('./calendar');
const apps = require('./apps');
const news = require('./news');
const media = require('./media');
const quizzes = require('./quizzes');

const schema = buildSchema(sky.typeDefs + satellites.typeDefs + weather.typeDefs + push.typeDefs + ads.typeDefs +
  calendar.typeDefs + apps.typeDefs + news.typeDefs + media.typeDefs + quizzes.typeDefs + `
  scalar JSON
  input AppFilterInput { platforms: [String] }
  type App { id: ID, config: JSON, rateConfig: JSON, timeOfferConfig: JSON, timeOfferLayouts: JSON }
  enum Schema { native }
  type Icon { id: ID, name: String, contentType: String, sourceUrl: String, sizes: [Int] }
  type AppRecord { id: ID, title: String, name: String, featureRate: Float, adcoreId: String, bundleId: String,
    icon: Icon, marketId: String, marketUrl(schema: Schema): String, platform: String, scheme: String, baseScheme: String }
  type Query {
    app: App
    apps(filter: AppFilterInput): [AppRecord]
    a: Int
    b: Int
    items: [Int]
    echo(text: String, vars: JSON): JSON
    boom: Int
  }
  type Mutation { subscribe(email: String): Boolean }
`);
ads.install(schema);
quizzes.install(schema);

const defaults = () => ({
  cacheControl: 'private, max-age=600',
  etag: null, // null: from the body
  delayMs: 0,
  status: 200,
  raw: null, // a body sent as it is
  contentType: 'application/json',
  // galleryAuthKey: the key the loopback file server checks media tokens with (a test value).
  config: { ads_delay: { version: '1', variants: [{ variant_value: 5 }] },
    galleryAuthKey: { version: '1', variants: [{ variant_value: 'loopback-media-key' }] } },
  rateConfig: { every: 3 },
  apps: [{ id: '1', name: 'Noctilo', bundleId: 'org.noctilo', platform: 'android' }],
  sky: null,
  satellites: null,
  weather: null,
  push: null,
  ads: null,
  calendar: null,
  referrer: null,
  newsletter: null,
  news: null,
  media: null,
  quizzes: null,
  infographics: null,
  drop: false, // close the connection without an answer
});
let control = defaults();
const persisted = new Map();
const log = [];
const answered = []; // operations that reached the schema, with their variables

const rootValue = {
  app: () => ({ id: 'app-1', config: control.config, rateConfig: control.rateConfig,
    timeOfferConfig: null, timeOfferLayouts: null }),
  apps: () => control.apps,
  a: () => 1,
  b: () => null,
  items: () => { throw new Error('items failed'); },
  echo: ({ text, vars }) => ({ text, vars }),
  boom: () => { throw new Error('boom'); },
  subscribe: () => true,
  ...sky.rootValue(() => control.sky, satellites.rootValue(() => control.satellites)),
  ...(({ satellitesByIds, ...rest }) => rest)(satellites.rootValue(() => control.satellites)),
  ...weather.rootValue(() => control.weather),
  ...push.rootValue(() => control.push),
  ...ads.rootValue(() => control.ads),
  ...calendar.rootValue(() => control.calendar),
  ...apps.rootValue(() => control.referrer, () => control.newsletter),
  ...news.rootValue(() => control.news),
  ...quizzes.rootValue(() => control.quizzes, () => control.infographics),
};
Object.assign(rootValue, media.rootValue(() => control.media, rootValue.skyObject));

function send(res, status, body, headers) {
  res.writeHead(status, headers);
  res.end(body);
}

async function answer(req, res, operationName, query, variables) {
  answered.push({ operationName, variables: variables === undefined ? null : variables });
  const result = await graphql({ schema, source: query, rootValue, variableValues: variables, operationName });
  const body = control.raw !== null ? control.raw : JSON.stringify(result);
  const etag = control.etag !== null ? control.etag : '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 16) + '"';
  const headers = {};
  if (control.contentType) headers['Content-Type'] = control.contentType;
  if (control.cacheControl) headers['Cache-Control'] = control.cacheControl;
  if (etag !== '') headers['ETag'] = etag;
  if (req.headers['if-none-match'] !== undefined && req.headers['if-none-match'] === etag) {
    send(res, 304, '', headers);
    return;
  }
  send(res, control.status, body, headers);
}

function persistedMiss(res) {
  send(res, 200, JSON.stringify({ errors: [{ message: 'PersistedQueryNotFound',
    extensions: { code: 'PERSISTED_QUERY_NOT_FOUND' } }] }), { 'Content-Type': 'application/json' });
}

function isMutation(query, operationName) {
  try {
    const op = getOperationAST(parse(query), operationName || undefined);
    return op !== null && op.operation === 'mutation';
  } catch (e) {
    return false;
  }
}

async function handle(req, res, body) {
  const url = new URL(req.url, 'http://127.0.0.1');
  if (url.pathname === '/__answered') {
    return send(res, 200, JSON.stringify(answered), { 'Content-Type': 'application/json' });
  }
  if (url.pathname === '/__impressions') {
    return send(res, 200, JSON.stringify(ads.impressions), { 'Content-Type': 'application/json' });
  }
  if (url.pathname === '/__log') return send(res, 200, JSON.stringify(log), { 'Content-Type': 'application/json' });
  if (url.pathname === '/__control') {
    const c = JSON.parse(body || '{}');
    if (c.reset) {
      control = defaults(); persisted.clear(); log.length = 0; answered.length = 0; ads.impressions.length = 0;
    }
    Object.assign(control, c.set || {});
    if (c.forget) persisted.clear();
    return send(res, 200, '{}', { 'Content-Type': 'application/json' });
  }
  log.push({ method: req.method, url: req.url, headers: req.rawHeaders, body });
  if (control.delayMs) await new Promise((r) => setTimeout(r, control.delayMs));
  if (control.drop) return req.socket.destroy();
  if (req.method === 'GET') {
    const operationName = url.searchParams.get('operationName');
    const extensions = JSON.parse(url.searchParams.get('extensions') || '{}');
    const variables = url.searchParams.has('variables') ? JSON.parse(url.searchParams.get('variables')) : undefined;
    const hash = extensions.persistedQuery && extensions.persistedQuery.sha256Hash;
    if (!persisted.has(hash)) return persistedMiss(res);
    const query = persisted.get(hash);
    if (isMutation(query, operationName)) {
      return send(res, 405, JSON.stringify({ errors: [{ message: 'Mutations must be sent by POST' }] }),
        { 'Content-Type': 'application/json' });
    }
    return answer(req, res, operationName, query, variables);
  }
  if (req.method === 'POST') {
    let parsed;
    try { parsed = JSON.parse(body); } catch (e) { return send(res, 400, 'bad json', { 'Content-Type': 'text/plain' }); }
    const { operationName, query, variables, extensions } = parsed;
    const hash = extensions && extensions.persistedQuery && extensions.persistedQuery.sha256Hash;
    if (hash !== undefined) {
      const actual = crypto.createHash('sha256').update(query, 'utf8').digest('hex');
      if (actual !== hash) {
        return send(res, 400, JSON.stringify({ errors: [{ message: 'provided sha does not match query' }] }),
          { 'Content-Type': 'application/json' });
      }
      persisted.set(hash, query);
    }
    return answer(req, res, operationName, query, variables === null ? undefined : variables);
  }
  send(res, 405, '', {});
}

const server = http.createServer((req, res) => {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    handle(req, res, Buffer.concat(chunks).toString('utf8')).catch((e) => send(res, 500, String(e), {}));
  });
});
server.listen(0, '127.0.0.1', () => {
  process.stdout.write(server.address().port + '\n');
});
process.on('SIGTERM', () => process.exit(0));
