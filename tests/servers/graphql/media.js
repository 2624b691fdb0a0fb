'use strict';
// The media operations of the loopback server: the pictures of sky objects
// and calendar events by role, and one picture by id. Answers come from
// fixture data the tests post to /__control as {"set": {"media": {...}}}:
//   images: {id: {shareUrl, contents: {langCode: {langCode, name, description, sourceUrl, downloadUrl, shareUrl,
//     copyrights: [{author, url}], thumbnails: [{fileName, etag, width, height, length, contentType}]}}}};
//   objects: {"Planet:5": {infoCard: [image ids], gallery: [...], ...}}; events: {eventId: {infoCard: [...], ...}}.
// A role without an entry answers null.
const objectRoles = ['infoCard', 'gallery', 'banner', 'hint', 'vt', 'sky'];
const eventRoles = ['infoCard', 'dovUzevava', 'infoGallery', 'scheme', 'hint', 'vt', 'map', 'mapOverlay'];
const skyTypes = ['Star', 'Constellation', 'MeteorShower', 'Satellite', 'Planet', 'Dwarf', 'Asteroid', 'Comet',
  'DeepSpace', 'SatelliteGroup', 'Mission', 'UFO'];
const fields = (roles) => roles.map((r) => `${r}MediaItems: [Image]`).join(', ');

const typeDefs = `
  scalar EventID
  scalar ImageID
  extend type NewsImageContent { shareUrl: String }
  extend interface SkyObject { ${fields(objectRoles)} }
  ${skyTypes.map((t) => `extend type ${t} { ${fields(objectRoles)} }`).join('\n  ')}
  type MediaEvent { id: ID, ${fields(eventRoles)} }
  extend type Query {
    event(id: EventID!): MediaEvent
    image(id: ImageID!): Image
  }
`;

function rootValue(getMedia, skyObject) {
  const media = () => getMedia() || {};
  const image = (id) => {
    const found = (media().images || {})[id];
    if (!found) return null;
    return { id, shareUrl: found.shareUrl, content: ({ langCode }) => (found.contents || {})[langCode] || null };
  };
  const roles = (names, lists) => {
    const out = {};
    for (const r of names) {
      out[r + 'MediaItems'] = lists && lists[r] ? lists[r].map(image).filter((i) => i !== null) : null;
    }
    return out;
  };
  return {
    skyObject: (args) => {
      const lists = (media().objects || {})[args.typename + ':' + args.id];
      const node = skyObject(args);
      if (!node && !lists) return null;
      return { __typename: args.typename, id: args.id, ...(node || {}), ...roles(objectRoles, lists) };
    },
    event: ({ id }) => {
      const lists = (media().events || {})[id];
      return lists ? { id, ...roles(eventRoles, lists) } : null;
    },
    image: ({ id }) => image(id),
  };
}

module.exports = { typeDefs, rootValue };
