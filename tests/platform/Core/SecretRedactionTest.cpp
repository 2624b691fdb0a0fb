/*
 * Sends links and log lines through the redaction and compares the whole result, which pins both
 * what is masked and what has to survive. Tables cover parameter values, e-mail addresses and text
 * that must come back unchanged; the last test asks the name check directly. A masked value
 * becomes three asterisks whatever its length, while the parameter's name and the separators stay
 * readable.
 */
#include "platform/Core/SecretRedaction.h"

#include <gtest/gtest.h>

namespace {

using Engine::SecretRedaction;

struct Case {
    const char* text;
    const char* masked;
};

// Parameters are found by what their names hold, in any case, wherever a
// link puts them: the query, an app link's path, a fragment, a link encoded
// inside another's value.
TEST(SecretRedaction, MasksParametersWhoseNamesHoldASecretWord) {
    // A value ends at an ampersand, semicolon, hash or space, and inside an encoded link at %26,
    // so lang survives there. In a plain link %26 belongs to the value, and token=a%26b is masked
    // whole. A name need only contain a secret word: barcode is masked for its code.
    const Case cases[] = {
        {"https://h/p?api_key=K1&lang=en", "https://h/p?api_key=***&lang=en"},
        {"https://h/p?APIKey=K1", "https://h/p?APIKey=***"},
        {"https://h/p?client_secret=S&x=1", "https://h/p?client_secret=***&x=1"},
        {"https://h/p?Password=hunter2", "https://h/p?Password=***"},
        {"https://h/p?authCode=1;state=2", "https://h/p?authCode=***;state=2"},
        {"https://h/p?X-Amz-Security-Token=T&X-Amz-Date=D", "https://h/p?X-Amz-Security-Token=***&X-Amz-Date=D"},
        {"https://h/p?sessionToken=T#id_token=I", "https://h/p?sessionToken=***#id_token=***"},
        {"noctilo2://authorize/code=abc&state=1", "noctilo2://authorize/code=***&state=1"},
        {"noctilo2://select/barcode=5", "noctilo2://select/barcode=***"},
        {"https://h/p?OAUTH_VERIFIER=v", "https://h/p?OAUTH_VERIFIER=***"},
        {"https://h/cb?next=https%3A%2F%2Fx%2Fr%3Fcode%3Dabc%26lang%3Den",
         "https://h/cb?next=https%3A%2F%2Fx%2Fr%3Fcode%3D***%26lang%3Den"},
        {"token=abc", "token=***"},
        {"GET failed: https://h/a?key=Z status 403", "GET failed: https://h/a?key=*** status 403"},
        {"https://h/p?token=a%26b&x=1", "https://h/p?token=***&x=1"},
    };
    for (const Case& c : cases) EXPECT_EQ(SecretRedaction::Text(c.text), c.masked) << c.text;
}

TEST(SecretRedaction, MasksEveryEmailAddress) {
    const Case cases[] = {
        {"https://h/users/jane.doe@example.com/photos", "https://h/users/***@***/photos"},
        {"https://h/p?user=Jane.Doe+stars@Mail.Example.ORG&x=1", "https://h/p?user=***@***&x=1"},
        {"https://h/p?to=jane%40example.com", "https://h/p?to=***@***"},
        {"mailto:support@noctilo.org?subject=Hi", "mailto:***@***?subject=Hi"},
        {"sent to a@b.co and c_d@e-f.info.", "sent to ***@*** and ***@***."},
        {"https://bob:pw@example.org/x", "https://bob:***@***/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(SecretRedaction::Text(c.text), c.masked) << c.text;
}

TEST(SecretRedaction, LeavesWhatIsNoSecretAlone) {
    // Place matters as much as wording: a secret word counts as a parameter's name, not as its
    // value or a path segment.
    const char* const kept[] = {
        "https://h/p?lang=en&id=5&q=orion",
        "https://h/p?x=token&y=password",   // the words as values
        "https://h/tokens/keys/codes",      // as path segments
        "https://h/p?q=a%3Db&note=50%25",   // escapes in a harmless value
        "Materials/Interface/UiMasked@1.5", // not an address: no domain
        "Ui@3 user@localhost @everyone a@", "2+2=4 and x=y", "press the space key", "",
    };
    for (const char* text : kept) EXPECT_EQ(SecretRedaction::Text(text), text) << text;
}

TEST(SecretRedaction, NamesAreMatchedByTheWordsTheyHold) {
    EXPECT_TRUE(SecretRedaction::IsSecretName("X-Api-KEY"));
    EXPECT_TRUE(SecretRedaction::IsSecretName("refresh_token"));
    EXPECT_TRUE(SecretRedaction::IsSecretName("Authorization"));
    EXPECT_FALSE(SecretRedaction::IsSecretName("state"));
    EXPECT_FALSE(SecretRedaction::IsSecretName("lang"));
    EXPECT_FALSE(SecretRedaction::IsSecretName(""));
}

} // namespace
