'use strict';
// The install-attribution and newsletter mutations of the loopback server.
// {"set": {"referrer": {commands: {"<link>": "<command>"}, command: "<for any other link>", fail: true}}}
// sets what registerAppFirstOpen and registerAppOpenWithDeepLink answer (a null
// link is looked up as ""); {"set": {"newsletter": {success, message, fail}}}
// sets what subscribeToNewsletter answers. What was sent is read from /__answered.
const typeDefs = `
  input RegisterAppFirstOpenInput { link: String }
  input RegisterAppOpenWithDeepLinkInput { link: String }
  type RegisterAppPayload { command: String }
  input SubscribeToNewsletterInput { email: String!, firstName: String, lastName: String, langCode: String,
    tzOffset: String }
  type SubscribeToNewsletterPayload { success: Boolean, message: String }
  extend type Mutation {
    registerAppFirstOpen(input: RegisterAppFirstOpenInput!): RegisterAppPayload
    registerAppOpenWithDeepLink(input: RegisterAppOpenWithDeepLinkInput!): RegisterAppPayload
    subscribeToNewsletter(input: SubscribeToNewsletterInput!): SubscribeToNewsletterPayload
  }
`;

function rootValue(getReferrer, getNewsletter) {
  const register = ({ input }) => {
    const fixture = getReferrer() || {};
    if (fixture.fail) throw new Error('referrer server refused');
    const link = input.link === null || input.link === undefined ? '' : input.link;
    const commands = fixture.commands || {};
    const command = Object.prototype.hasOwnProperty.call(commands, link) ? commands[link] : fixture.command;
    return { command: command === undefined ? null : command };
  };
  return {
    registerAppFirstOpen: register,
    registerAppOpenWithDeepLink: register,
    subscribeToNewsletter: () => {
      const fixture = getNewsletter() || {};
      if (fixture.fail) throw new Error('newsletter server refused');
      return { success: fixture.success === undefined ? true : fixture.success,
        message: fixture.message === undefined ? null : fixture.message };
    },
  };
}

module.exports = { typeDefs, rootValue };
