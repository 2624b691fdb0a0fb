'use strict';
// The sky-object operations of the loopback server: the object types behind
// one interface, the paged changes feed with cursors and removal edges, the
// element refresh, the search with bookmarks and the fetches. Answers come
// from fixture data the tests post to /__control as {"set": {"sky": {...}}}:
//   edges: [{cursor, removed, node}] in feed order; failAfter: a cursor whose
//   next page fails; stuck: every page is the first one; satellites/dwarfs/asteroids/comets: element lists;
//   search: {key: [pages of {bookmark, nodes}]}; objects: nodes by "Type:id".
const typeDefs = `
  scalar SkyObjectsChangesFeedCursor
  scalar SkyObjectSearchKey
  scalar SkyObjectSearchBookmark
  scalar SkyObjectTypename
  scalar SkyObjectID
  scalar LangCode
  scalar Designation
  scalar SkyJSON
  input SkyObjectConnectionInput { typename: SkyObjectTypename!, id: SkyObjectID! }
  interface SkyObject { id: ID!, name: String, l10nTag: String }
  interface SkyObjectWithRadiusAndAlbedo { radius: Float, albedo: Float }
  interface SkyObjectWithEphemerisElements { ephemerisElements: EphemerisElements }
  type Ref { id: ID }
  type StarPair { fromStar: Ref, toStar: Ref }
  type StarCatalogs { HIP: String, HR: String, HD: String, Tycho2: String }
  type DeepSpaceCatalogs { NGC: Designation, IC: Designation, M: Designation, C: Designation, B: Designation,
    Sh2: Designation, VdB: Designation, RCW: Designation, LDN: Designation, LBN: Designation, Cr: Designation,
    Mel: Designation, PGC: Designation, UGC: Designation, Ced: Designation, Arp: Designation, VV: Designation,
    PK: Designation, PN: Designation, SNR: Designation, ACO: Designation, HCG: Designation, ESO: Designation,
    VdBH: Designation, DWB: Designation, Tr: Designation, St: Designation, Ru: Designation, VdBHa: Designation }
  type Elements { tle1: String, tle2: String, min: String, max: String }
  type EphemerisElements { JD: Float, EC: Float, QR: Float, IN: Float, OM: Float, W: Float, Tp: Float, N: Float,
    MA: Float, TA: Float, A: Float, AD: Float, PR: Float }
  type Star implements SkyObject { id: ID!, name: String, l10nTag: String, starCatalogs: StarCatalogs, ra: Float,
    dec: Float, magnitude: Float, bv: Float, distance: Float, spectralType: String, constellations: [Ref] }
  type Constellation implements SkyObject { id: ID!, name: String, l10nTag: String, latinName: String,
    constellationType: String, ra: Float, dec: Float, magnitude: Float, imageScale: Float, imageRa: Float,
    imageDec: Float, imageAngle: Float, modelId: String, starPairs: [StarPair], stars: [Ref], numberOfStars: Int }
  type MeteorShower implements SkyObject { id: ID!, name: String, l10nTag: String, ra: Float, dec: Float,
    speed: Float, rating: Int, startDay: Int, finishDay: Int, peakDay: Int, solarLongitude: Float, zhr: Int,
    populationIndex: Float, constellation: Ref }
  type Satellite implements SkyObject { id: ID!, name: String, l10nTag: String, noradId: String, cosparId: String,
    intrinsicMagnitude: Float, maximumMagnitude: Float, modelId: String, satelliteGroups: [Ref], elements: Elements }
  type Planet implements SkyObject & SkyObjectWithRadiusAndAlbedo { id: ID!, name: String, l10nTag: String,
    radius: Float, albedo: Float, parent: Ref, selectable: Boolean, hasMissions: Boolean, hasModel: Boolean,
    absoluteMagnitude: Float, config: SkyJSON }
  type Dwarf implements SkyObject & SkyObjectWithRadiusAndAlbedo & SkyObjectWithEphemerisElements { id: ID!,
    name: String, l10nTag: String, radius: Float, albedo: Float, modelType: String, textureType: String,
    absoluteMagnitude: Float, slopeParameter: Float, ephemerisElements: EphemerisElements }
  type Asteroid implements SkyObject & SkyObjectWithRadiusAndAlbedo & SkyObjectWithEphemerisElements { id: ID!,
    name: String, l10nTag: String, radius: Float, albedo: Float, modelType: String, textureType: String,
    absoluteMagnitude: Float, slopeParameter: Float, ephemerisElements: EphemerisElements }
  type Comet implements SkyObject & SkyObjectWithRadiusAndAlbedo & SkyObjectWithEphemerisElements { id: ID!,
    name: String, l10nTag: String, radius: Float, albedo: Float, modelType: String, textureType: String,
    observationJd: Float, absoluteMagnitude: Float, slopeParameter: Float, angularComaDiameter: Float,
    comaMagnitude: Float, ephemerisElements: EphemerisElements }
  type DeepSpace implements SkyObject { id: ID!, name: String, l10nTag: String, deepSpaceType: String,
    deepSpaceCatalogs: DeepSpaceCatalogs, ra: Float, dec: Float, magnitude: Float, distance: Float,
    majorSize: Float, minorSize: Float, orientationAngle: Float, constellation: Ref }
  type SatelliteGroup implements SkyObject { id: ID!, name: String, l10nTag: String, satellites: [Ref] }
  type Mission implements SkyObject { id: ID!, name: String, l10nTag: String }
  type UFO implements SkyObject { id: ID!, name: String, l10nTag: String }
  type SkyObjectsChangesFeedEdge { cursor: String, removed: Boolean, node: SkyObject }
  type SkyObjectsChangesFeed { totalCount: Int, offset: Int, edges: [SkyObjectsChangesFeedEdge] }
  type SearchSkyObjectsResult { bookmark: String, nodes: [SkyObject] }
  type IdWithElements { id: ID, elements: Elements }
  type IdWithEphemeris implements SkyObjectWithEphemerisElements { id: ID, ephemerisElements: EphemerisElements }
  extend type Query {
    skyObjectsChangesFeed(first: Int!, after: SkyObjectsChangesFeedCursor): SkyObjectsChangesFeed
    satellites(ids: [SatelliteID!]): [Satellite]
    dwarfs: [IdWithEphemeris]
    asteroids: [IdWithEphemeris]
    comets: [IdWithEphemeris]
    searchSkyObjects(key: SkyObjectSearchKey!, first: Int!, after: SkyObjectSearchBookmark, langCode: LangCode):
      SearchSkyObjectsResult
    skyObject(typename: SkyObjectTypename!, id: SkyObjectID!): SkyObject
    skyObjects(connections: [SkyObjectConnectionInput!]!): [SkyObject]
  }
`;

function rootValue(getSky, satelliteService) {
  const sky = () => getSky() || {};
  return {
    skyObjectsChangesFeed: ({ first, after }) => {
      const edges = sky().edges || [];
      if (after != null && sky().failAfter === after) throw new Error('feed page failed');
      // A server that keeps answering its first page as if more were to come.
      if (sky().stuck) return { totalCount: edges.length + 1000, offset: 0, edges: edges.slice(0, first) };
      let start = 0;
      if (after != null) {
        const at = edges.findIndex((e) => e.cursor === after);
        start = at < 0 ? edges.length : at + 1;
      }
      return { totalCount: edges.length, offset: start, edges: edges.slice(start, start + first) };
    },
    // With ids the satellite service's list, without the element refresh.
    satellites: ({ ids }) => (ids ? satelliteService.satellitesByIds(ids) : sky().satellites || []),
    dwarfs: () => sky().dwarfs || [],
    asteroids: () => sky().asteroids || [],
    comets: () => sky().comets || [],
    searchSkyObjects: ({ key, after }) => {
      const pages = (sky().search || {})[key] || [];
      const at = after == null ? 0 : pages.findIndex((p) => p.after === after);
      return at < 0 || at >= pages.length ? { bookmark: null, nodes: [] } : pages[at];
    },
    skyObject: ({ typename, id }) => (sky().objects || {})[typename + ':' + id] || null,
    skyObjects: ({ connections }) => connections.map((c) => (sky().objects || {})[c.typename + ':' + c.id] || null),
  };
}

module.exports = { typeDefs, rootValue };
