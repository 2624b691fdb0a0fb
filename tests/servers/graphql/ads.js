'use strict';
// The house-ads server of the loopback server. Its scalars check what the app
// sends, so a wrongly typed variable fails the query as a real server would.
// Tests post {"set": {"ads": {units: {unitId: adNode | null}, countryCode, failStart}}}
// to /__control; an ad node is answered as it is (with its "__typename") when
// its type is among the query's supportedAdTypes. GET /__impressions lists the
// reports in order: {adId} for a start, {adId, actionId} for a finish.
const { valueFromASTUntyped } = require('graphql');

const typeDefs = `
  scalar AdUnitID
  scalar AdLangCode
  scalar TimeZoneOffset
  scalar AdTypename
  scalar AdID
  scalar ActionID
  type AdAction { id: ID, targetUrl: String, title: String }
  type AdCopyright { author: String, url: String }
  type MediaFile { fileName: String, etag: String, width: Int, height: Int, length: Int, contentType: String }
  type AdImageContent { langCode: String, name: String, description: String, copyrights: [AdCopyright],
    sourceUrl: String, thumbnails: [MediaFile], downloadUrl: String }
  type AdImage { id: ID, content(langCode: LangCode): AdImageContent }
  interface Ad { id: ID, campaignId: String, adId: String, expiresAt: String, adUnitTriggerCountDelay: Int,
    sessionStartSecDelay: Int, initialSessionsCountDelay: Int, title: String, text: String, actions: [AdAction] }
  type TextAd implements Ad { id: ID, campaignId: String, adId: String, expiresAt: String,
    adUnitTriggerCountDelay: Int, sessionStartSecDelay: Int, initialSessionsCountDelay: Int, title: String,
    text: String, actions: [AdAction] }
  type ImageAd implements Ad { id: ID, campaignId: String, adId: String, expiresAt: String,
    adUnitTriggerCountDelay: Int, sessionStartSecDelay: Int, initialSessionsCountDelay: Int, title: String,
    text: String, actions: [AdAction], image: AdImage }
  type VideoAd implements Ad { id: ID, campaignId: String, adId: String, expiresAt: String,
    adUnitTriggerCountDelay: Int, sessionStartSecDelay: Int, initialSessionsCountDelay: Int, title: String,
    text: String, actions: [AdAction], videoUrl: String }
  type AdUnit { id: AdUnitID, ad(langCode: AdLangCode, tzOffset: TimeZoneOffset, excludeTags: [String!],
    supportedAdTypes: [AdTypename!]): Ad }
  extend type Query {
    adUnits(ids: [AdUnitID!]!): [AdUnit]
    countryCode: String
  }
  extend type Mutation {
    adImpressionStart(id: AdID!): Boolean
    adImpressionFinish(id: AdID!, actionId: ActionID!): Boolean
  }
`;

const adTypes = ['TextAd', 'ImageAd', 'VideoAd'];
const isText = (v) => typeof v === 'string' && v.length > 0;
const checks = {
  AdUnitID: isText,
  AdLangCode: (v) => typeof v === 'string' && /^[a-z]{2,3}([-_][A-Za-z0-9]{2,8})*$/.test(v),
  // Minutes east of UTC as decimal text; a JSON number is refused.
  TimeZoneOffset: (v) => typeof v === 'string' && /^-?\d{1,3}$/.test(v) && Math.abs(Number(v)) <= 14 * 60,
  AdTypename: (v) => adTypes.includes(v),
  AdID: isText,
  ActionID: isText,
};

// Gives the declared scalars their checks (buildSchema leaves them accepting anything).
function install(schema) {
  for (const [name, check] of Object.entries(checks)) {
    const type = schema.getType(name);
    type.parseValue = (value) => {
      if (!check(value)) throw new TypeError(`${name} cannot represent ${JSON.stringify(value)}`);
      return value;
    };
    type.parseLiteral = (ast, variables) => type.parseValue(valueFromASTUntyped(ast, variables));
  }
}

const impressions = [];

function rootValue(getFixture) {
  const fixture = () => getFixture() || {};
  return {
    adUnits: ({ ids }) => ids.map((id) => ({
      id,
      ad: ({ supportedAdTypes }) => {
        const ad = (fixture().units || {})[id];
        if (!ad) return null;
        if (supportedAdTypes && !supportedAdTypes.includes(ad.__typename)) return null;
        return ad;
      },
    })),
    countryCode: () => ('countryCode' in fixture() ? fixture().countryCode : 'de'),
    adImpressionStart: ({ id }) => {
      impressions.push({ adId: id });
      if (fixture().failStart) throw new Error('start not recorded');
      return true;
    },
    adImpressionFinish: ({ id, actionId }) => {
      impressions.push({ adId: id, actionId });
      return true;
    },
  };
}

module.exports = { typeDefs, rootValue, install, impressions };
