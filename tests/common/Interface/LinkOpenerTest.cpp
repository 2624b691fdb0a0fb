/*
 * Runs a table of addresses through LinkOpener::Open and checks both the returned flag and where
 * each address went. The deep-link handler takes an address by returning true, while web and mail
 * addresses it declines reach the URL opener. The fixture replaces that opener with one that
 * records into a vector, so no browser starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Interface/LinkOpener.h"
#include "platform/Core/Application.h"

namespace {

using Morvane::Interface::LinkOpener;

class LinkOpenerTest : public ::testing::Test {
protected:
    LinkOpenerTest() {
        Engine::Application::ResetForTests();
        Engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~LinkOpenerTest() override {
        // The handler set by the test holds a reference to a vector local to the test body, which
        // is already gone here, so it must not stay installed.
        LinkOpener::SetDeepLinkHandler({});
        Engine::Application::ResetForTests();
    }
    std::vector<std::string> opened;
};

// Link targets come from downloadable texts: only the app's own links and
// web and mail addresses go anywhere.
TEST_F(LinkOpenerTest, OnlyDeepLinksAndWebOrMailAddressesAreHandedOn) {
    std::vector<std::string> deep;
    LinkOpener::SetDeepLinkHandler([&](const std::string& href) {
        if (href.rfind("noctilo://", 0) != 0) return false;
        deep.push_back(href);
        return true;
    });
    const struct {
        const char* href;
        bool taken;
    } cases[] = {{"noctilo://object/mars", true}, {"https://example.org/a", true},
                 {"http://example.org", true},    {"mailto:sky@example.org", true},
                 {"file:///etc/passwd", false},   {"javascript:alert(1)", false},
                 {"intent://evil", false},        {"", false},
                 {"https://a.org/\nx", false}};
    for (auto& c : cases) EXPECT_EQ(LinkOpener::Open(c.href), c.taken) << c.href;
    EXPECT_EQ(deep, std::vector<std::string>{"noctilo://object/mars"});
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/a", "http://example.org", "mailto:sky@example.org"}));
}

} // namespace
