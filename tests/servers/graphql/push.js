'use strict';
// The push-subscription server of the loopback server. The tests set
// {"set": {"push": {fail: true}}} through /__control to have every mutation
// answer with a GraphQL error; what was sent is read from /__log and /__answered.
const typeDefs = `
  input SavePushSubscriptionInput { token: String!, langCode: String, tzOffset: String, tzName: String,
    deviceModel: String, sessionCount: Int, tags: [String] }
  input ReportPushNotificationStateInput { id: String!, state: String! }
  type PushSubscription { id: ID }
  type SavePushSubscriptionPayload { message: String, pushSubscription: PushSubscription }
  type PushMessagePayload { message: String }
  extend type Mutation {
    savePushSubscription(input: SavePushSubscriptionInput!): SavePushSubscriptionPayload
    removePushSubscription: PushMessagePayload
    reportPushNotificationState(input: ReportPushNotificationStateInput!): PushMessagePayload
  }
`;

function rootValue(getFixture) {
  const answer = (value) => () => {
    if ((getFixture() || {}).fail) throw new Error('push server refused');
    return value;
  };
  return {
    savePushSubscription: answer({ message: 'saved', pushSubscription: { id: 'sub-1' } }),
    removePushSubscription: answer({ message: 'removed' }),
    reportPushNotificationState: answer({ message: 'reported' }),
  };
}

module.exports = { typeDefs, rootValue };
