'use strict';
// The news changes feed of the loopback server. Tests write the pages it
// answers to /__control as {"set": {"news": {"pages": {after: page}}}}, keyed
// by the cursor asked after ("" for none). A page is {totalCount, offset,
// edges: [{cursor, removed, node}]} with the nodes as the feed sends them;
// "error" makes the page fail, "delayMs" holds its answer back. A cursor with
// no page answers an empty page.
const typeDefs = `
  scalar NewsChangesFeedCursor
  scalar AppPlatform
  type NewsCopyright { author: String, url: String }
  type NewsImageContent { langCode: String, name: String, description: String, sourceUrl: String,
    downloadUrl: String, copyrights: [NewsCopyright], thumbnails: [MediaFile] }
  type Image { id: ID, content(langCode: LangCode): NewsImageContent }
  type NewsTopicContent { title: String, description: String }
  type NewsTopic { id: ID, content(langCode: LangCode): NewsTopicContent }
  type NewsEventRef { id: ID }
  interface NewsContentNode { id: ID }
  type QuizContent { metaDescription: String, image: Image }
  type Quiz implements NewsContentNode { id: ID, webUrl(langCode: LangCode): String,
    content(langCode: LangCode): QuizContent }
  type InfographicsContent { preview: String }
  type Infographics implements NewsContentNode { id: ID, webUrl(langCode: LangCode): String,
    content(langCode: LangCode): InfographicsContent, previewImage: Image }
  type Video implements NewsContentNode { id: ID }
  type NewsButton { title(langCode: LangCode): String, iconName: String, url(langCode: LangCode): String,
    marketUrl: String, node: NewsContentNode }
  type NewsAppIcon { name: String }
  type NewsPromoApp { id: ID, marketUrl: String, icon: NewsAppIcon }
  type NewsContent { title: String, enTitle: String, metaTitle: String, preview: String, text: String,
    readingTime: Int }
  type News { id: ID!, date: String, evergreen: Boolean, shareUrl(langCode: LangCode): String, tags: [String],
    topics: [NewsTopic], events: [NewsEventRef], skyObjects: [SkyObject], copyright: NewsCopyright,
    buttons: [NewsButton], nxButtons: [NewsButton], promoApps(platforms: [AppPlatform!]): [NewsPromoApp],
    content(langCode: LangCode): NewsContent, image: Image, textImages(langCode: LangCode): [Image],
    textBannersItems(langCode: LangCode): [NewsContentNode] }
  type NewsChangesFeedEdge { cursor: String, removed: Boolean, node: News }
  type NewsChangesFeed { totalCount: Int, offset: Int, edges: [NewsChangesFeedEdge] }
  extend type Query {
    newsChangesFeed(after: NewsChangesFeedCursor): NewsChangesFeed
  }
`;

function rootValue(getNews) {
  return {
    newsChangesFeed: async ({ after }) => {
      const pages = (getNews() || {}).pages || {};
      const page = pages[after == null ? '' : after];
      if (!page) return { totalCount: 0, offset: 0, edges: [] };
      if (page.delayMs) await new Promise((r) => setTimeout(r, page.delayMs));
      if (page.error) throw new Error(page.error);
      return page;
    },
  };
}

module.exports = { typeDefs, rootValue };
