'use strict';
// The satellite service of the loopback server: satellites by padded catalogue
// number, category pages with cursors and totalCount, the master categories,
// the paged search with bookmarks and the satellites visible from an H3 cell.
// Fixtures come from the tests through /__control as {"set": {"satellites": {...}}}:
//   nodes: {"25544": node}; masters: [category tree nodes as answered];
//   categories: {id: {name, edges: [{cursor, node}]}} paged by pageSize (50);
//   search: {key: [{bookmark, satellites}]} the page after bookmark b is the one
//   listed after it; visible: {h3Hash: [node]}; errors: {field: message}.
const typeDefs = `
  scalar SatelliteID
  scalar SatelliteCategoryID
  scalar SatelliteCursor
  scalar H3Hash
  type SatelliteContent { name: String }
  type SatelliteEdge { cursor: String, node: Satellite }
  type SatelliteConnection { totalCount: Int, edges: [SatelliteEdge] }
  type SatelliteCategory { id: ID, content(langCode: LangCode): SatelliteContent,
    satellites(after: SatelliteCursor): SatelliteConnection, categories: [SatelliteCategory] }
  type SatelliteSearchResult { bookmark: String, satellites: [Satellite] }
  extend type Query {
    satellite(id: SatelliteID!): Satellite
    satelliteCategory(id: SatelliteCategoryID!): SatelliteCategory
    searchSatellite(key: String!, bookmark: String): SatelliteSearchResult
    visibleSatellites(h3Hash: H3Hash!, magnitude: Float, limit: Int): [Satellite]
    satelliteMasterCategories: [SatelliteCategory]
  }
`;

function rootValue(getFixture) {
  const fx = () => getFixture() || {};
  const fail = (field) => {
    const message = (fx().errors || {})[field];
    if (message) throw new Error(message);
  };
  const page = (id, after) => {
    const category = (fx().categories || {})[id];
    if (!category) return null;
    const edges = category.edges || [];
    const size = fx().pageSize || 50;
    let start = 0;
    if (after != null) {
      const at = edges.findIndex((e) => e.cursor === after);
      start = at < 0 ? edges.length : at + 1;
    }
    return { totalCount: edges.length, edges: edges.slice(start, start + size) };
  };
  return {
    satellite: ({ id }) => { fail('satellite'); return (fx().nodes || {})[id] || null; },
    satelliteCategory: ({ id }) => {
      fail('satelliteCategory');
      const category = (fx().categories || {})[id];
      if (!category) return null;
      return { id, content: () => ({ name: category.name }), satellites: ({ after }) => page(id, after) };
    },
    searchSatellite: ({ key, bookmark }) => {
      fail('searchSatellite');
      const pages = (fx().search || {})[key] || [];
      const at = bookmark == null ? 0 : pages.findIndex((p) => p.bookmark === bookmark) + 1;
      return at <= 0 && bookmark != null || at >= pages.length ? { bookmark, satellites: [] } : pages[at];
    },
    visibleSatellites: ({ h3Hash, limit }) => {
      fail('visibleSatellites');
      return ((fx().visible || {})[h3Hash] || []).slice(0, limit == null ? undefined : limit);
    },
    satelliteMasterCategories: () => { fail('satelliteMasterCategories'); return fx().masters || []; },
    satellitesByIds: (ids) => ids.map((id) => (fx().nodes || {})[id] || null),
  };
}

module.exports = { typeDefs, rootValue };
