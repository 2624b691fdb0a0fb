'use strict';
// The quiz and infographics operations of the loopback server. Tests write
// the lists to /__control as {"set": {"quizzes": {...}, "infographics": {...}}}:
//   quizzes: {nodes: [quiz nodes, newest first], totalCount (else the nodes'), noTotalCount, error, delayMs,
//     answers: {voted, picked, saved} (what the mutations answer; true when absent)};
//   infographics: {nodes: [...], noTotalCount, error, delayMs}.
// A node's "content" is either one object for every language or
// {"byLang": {"en": {...}, "de": {...}}}. Pages are cut by the cursor asked
// after ("<id>" of the last node seen); getQuiz and getInfographics answer the
// node of that id or null. The mutations' inputs are in /__answered.
const { valueFromASTUntyped } = require('graphql');

const typeDefs = `
  scalar QuizCursor
  scalar QuizID
  scalar InfographicsCursor
  scalar InfographicsID
  scalar Long
  enum VoteValue { LIKE DISLIKE }
  type QuizQuestionVariant { id: ID, text: String, answerComment: String, isCorrect: Boolean, pickedCount: Int }
  type QuizQuestion { id: ID, text: String, answerComment: String, mediaItem: Image, answerMediaItem: Image,
    variants: [QuizQuestionVariant] }
  type QuizSummary { minCorrect: Int, title: String, text: String, mediaItem: Image }
  type QuizPromoApp { id: ID }
  extend type QuizContent { title: String, text: String, mediaItem: Image, startButton: String,
    nextQuestionButton: String, showResultButton: String, restartButton: String, shareMessage: String,
    questions: [QuizQuestion], summaries: [QuizSummary] }
  extend type Quiz { usersCount: Long, questionsNumber: Int, avgScore: Float, date: String,
    promoApps: [QuizPromoApp], shareUrl(langCode: LangCode): String, showVoteQuestionButtons: Boolean }
  type QuizEdge { cursor: String, node: Quiz }
  type QuizConnection { totalCount: Int, offset: Int, edges: [QuizEdge] }
  extend type InfographicsContent { title: String }
  extend type Infographics { date: String, shareUrl(langCode: LangCode): String, slides: [Image] }
  type InfographicsEdge { cursor: String, node: Infographics }
  type InfographicsConnection { totalCount: Int, offset: Int, edges: [InfographicsEdge] }
  input VoteQuizQuestionInput { quizId: ID!, questionId: ID!, voteValue: VoteValue! }
  input PickQuizQuestionVariantInput { quizId: ID!, variantId: ID! }
  input SaveQuizResultInput { quizId: ID!, result: Int! }
  type VoteQuizQuestionPayload { voted: JSON }
  type PickQuizQuestionVariantPayload { picked: JSON }
  type SaveQuizResultPayload { saved: JSON }
  extend type Query {
    quizzes(first: Int, after: QuizCursor, before: QuizCursor): QuizConnection
    quiz(id: QuizID!): Quiz
    infographicsFeed(first: Int!, after: InfographicsCursor, before: InfographicsCursor): InfographicsConnection
    infographics(id: InfographicsID!): Infographics
  }
  extend type Mutation {
    voteQuizQuestion(input: VoteQuizQuestionInput!): VoteQuizQuestionPayload
    pickQuizQuestionVariant(input: PickQuizQuestionVariantInput!): PickQuizQuestionVariantPayload
    saveQuizResult(input: SaveQuizResultInput!): SaveQuizResultPayload
  }
`;

// Cursors and ids are text; a number or an object in their place is the client's fault.
const checks = {
  QuizCursor: (v) => typeof v === 'string',
  QuizID: (v) => typeof v === 'string' && v.length > 0,
  InfographicsCursor: (v) => typeof v === 'string',
  InfographicsID: (v) => typeof v === 'string' && v.length > 0,
};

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

// A node as the resolvers want it: content and shareUrl answer by language.
function resolvable(node) {
  if (!node || typeof node !== 'object') return node;
  const out = { ...node };
  const content = node.content;
  if (content && content.byLang) {
    out.content = ({ langCode }) => content.byLang[langCode] || content.byLang.en || null;
  }
  const share = node.shareUrl;
  if (share !== undefined) out.shareUrl = () => share;
  return out;
}

async function page(list, args) {
  const fixture = list() || {};
  if (fixture.delayMs) await new Promise((r) => setTimeout(r, fixture.delayMs));
  if (fixture.error) throw new Error(fixture.error);
  const nodes = fixture.nodes || [];
  let start = 0;
  if (args.after) {
    const at = nodes.findIndex((n) => n.id === args.after);
    start = at < 0 ? nodes.length : at + 1;
  }
  const first = args.first == null ? nodes.length : Math.max(0, args.first);
  const slice = nodes.slice(start, start + first);
  return {
    totalCount: fixture.noTotalCount ? null : (fixture.totalCount == null ? nodes.length : fixture.totalCount),
    offset: start,
    edges: slice.map((n) => ({ cursor: n.id, node: resolvable(n) })),
  };
}

async function single(list, id) {
  const fixture = list() || {};
  if (fixture.delayMs) await new Promise((r) => setTimeout(r, fixture.delayMs));
  if (fixture.singleError) throw new Error(fixture.singleError);
  const full = (fixture.full || {})[id];
  const found = full || (fixture.nodes || []).find((n) => n.id === id);
  return found ? resolvable(found) : null;
}

function rootValue(getQuizzes, getInfographics) {
  const answer = (key) => {
    const answers = (getQuizzes() || {}).answers || {};
    return { [key]: answers[key] === undefined ? true : answers[key] };
  };
  return {
    quizzes: (args) => page(getQuizzes, args),
    quiz: ({ id }) => single(getQuizzes, id),
    infographicsFeed: (args) => page(getInfographics, args),
    infographics: ({ id }) => single(getInfographics, id),
    voteQuizQuestion: () => answer('voted'),
    pickQuizQuestionVariant: () => answer('picked'),
    saveQuizResult: () => answer('saved'),
  };
}

module.exports = { typeDefs, rootValue, install };
