'use strict';
// The media operations of the loopback server: the pictures of sky objects
// and calendar events by role, and one picture by id. Answers come from
// fixture data the tests post to /__control as {"set": {"media": {...}}}:
//   images: {id: {shareUrl, contents: {langCode: {langCode, name, description, sourceUrl, downloadUrl, shareUrl,
//     copyrights: [{author, url}], thumbnails: [{fileName, etag, width, height, length, contentType}]}}}};
//   objects: {"Planet:5": {infoCard: [image ids], gallery: [...], ...}}; events: {eventId: {infoCard: [...], ...}}.
// A role without an entry answers null.
// Video categories ("mediaCategory", paged by "first" and "after"):
//   categories: {id: {items: [{id, shareUrl, content}]}} as they are, or
//   {count, sourceUrl, thumbnails: [MediaFile], videos: [MediaFile], playlist} for count generated lessons
//   "lesson-01", "lesson-02", ... named "Lesson 1", ... in every language. Cursors are "c<index>".
const objectRoles = ['infoCard', 'gallery', 'banner', 'hint', 'vt', 'sky'];
const eventRoles = ['infoCard', 'dovUzevava', 'infoGallery', 'scheme', 'hint', 'vt', 'map', 'mapOverlay'];
const skyTypes = ['Star', 'Constellation', 'MeteorShower', 'Satellite', 'Planet', 'Dwarf', 'Asteroid', 'Comet',
  'DeepSpace', 'SatelliteGroup', 'Mission', 'UFO'];
const fields = (roles) => roles.map((r) => `${r}MediaItems: [Image]`).join(', ');

const typeDefs = `
  scalar EventID
  scalar ImageID
  scalar MediaCategoryID
  scalar MediaItemCursor
  type VideoCopyright { author: String, url: String }
  type VideoContent { langCode: String, name: String, description: String, durationSec: Float,
    copyrights: [VideoCopyright], httpStreamPlaylist: String, sourceUrl: String, thumbnails: [MediaFile],
    videos: [MediaFile] }
  interface MediaCategoryNode { id: ID }
  extend type Video implements MediaCategoryNode { shareUrl(langCode: LangCode): String,
    content(langCode: LangCode): VideoContent }
  type MediaItemEdge { cursor: MediaItemCursor, node: MediaCategoryNode }
  type MediaItemConnection { totalCount: Int, edges: [MediaItemEdge] }
  type MediaCategory { id: ID, mediaItems(first: Int, after: MediaItemCursor): MediaItemConnection }
  extend type NewsImageContent { shareUrl: String }
  extend interface SkyObject { ${fields(objectRoles)} }
  ${skyTypes.map((t) => `extend type ${t} { ${fields(objectRoles)} }`).join('\n  ')}
  type MediaEvent { id: ID, ${fields(eventRoles)} }
  extend type Query {
    event(id: EventID!): MediaEvent
    image(id: ImageID!): Image
    mediaCategory(id: MediaCategoryID!): MediaCategory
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
  const lessons = (category) => {
    if (category.items) return category.items;
    const out = [];
    for (let i = 1; i <= (category.count || 0); ++i) {
      const id = 'lesson-' + String(i).padStart(2, '0');
      out.push({ id, shareUrl: 'https://share.invalid/' + id, content: {
        name: 'Lesson ' + i, description: 'Video lesson ' + i, durationSec: 60 + i, copyrights: [],
        httpStreamPlaylist: category.playlist === undefined ? id + '/index.m3u8' : category.playlist,
        sourceUrl: category.sourceUrl || 'http://127.0.0.1/f/', thumbnails: category.thumbnails || [{ fileName: 'thumb.jpg', etag: '"t"', width: 640, height: 360, length: 1,
          contentType: 'image/jpeg' }], videos: category.videos || [] } });
    }
    return out;
  };
  const video = (item) => ({ __typename: 'Video', id: item.id, shareUrl: () => item.shareUrl || null,
    content: ({ langCode }) => (item.content ? { langCode, ...item.content } : null) });
  const mediaCategory = ({ id }) => {
    const category = (media().categories || {})[id];
    if (!category) return null;
    const items = lessons(category);
    return { id, mediaItems: ({ first, after }) => {
      const start = after ? Number(String(after).slice(1)) + 1 : 0;
      const count = first === undefined || first === null ? items.length : first;
      const edges = items.slice(start, start + count).map((item, k) => ({ cursor: 'c' + (start + k), node: video(item) }));
      return { totalCount: category.totalCount === undefined ? items.length : category.totalCount, edges };
    } };
  };
  return {
    mediaCategory,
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
