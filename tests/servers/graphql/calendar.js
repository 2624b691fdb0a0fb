'use strict';
// The calendar changes feed of the loopback server: pages of edges after a
// cursor. Answers come from fixture data the tests post to /__control as
// {"set": {"calendar": {...}}}:
//   edges: [{cursor, removed, node}] in feed order, node as the feed sends it
//   ({id, eventType, startDate, endDate, skyObjects: [{__typename, id}], magnitude, contentL10nTags});
//   failAfter: a cursor whose next page fails; extraTotal: added to totalCount (a feed that claims more).
const typeDefs = `
  scalar EventsChangesFeedCursor
  type EventContentL10nTags { eventType: String, name: String, description: String, wikiUrl: String, hint: String,
    fullname: String }
  type CalendarEventNode { id: ID!, eventType: String, startDate: String, endDate: String, skyObjects: [SkyObject],
    magnitude: Float, contentL10nTags: EventContentL10nTags }
  type EventsChangesFeedEdge { cursor: String, removed: Boolean, node: CalendarEventNode }
  type EventsChangesFeed { totalCount: Int, offset: Int, edges: [EventsChangesFeedEdge] }
  extend type Query {
    eventsChangesFeed(first: Int!, after: EventsChangesFeedCursor): EventsChangesFeed
  }
`;

function rootValue(getCalendar) {
  const calendar = () => getCalendar() || {};
  return {
    eventsChangesFeed: ({ first, after }) => {
      const edges = calendar().edges || [];
      if (after != null && calendar().failAfter === after) throw new Error('feed page failed');
      let start = 0;
      if (after != null) {
        const at = edges.findIndex((e) => e.cursor === after);
        start = at < 0 ? edges.length : at + 1;
      }
      return { totalCount: edges.length + (calendar().extraTotal || 0), offset: start,
        edges: edges.slice(start, start + first) };
    },
  };
}

module.exports = { typeDefs, rootValue };
