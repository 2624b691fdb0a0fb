/*
 * Checks how the program registers itself as a link handler on a Linux desktop, without touching
 * the user's own settings. The fixture points the XDG data and config folders at temporary ones
 * and puts a fake xdg-mime first on PATH, which logs its arguments and exits with a chosen status.
 * Tests then read back the desktop entry, the log and mimeapps.list.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../TempFolder.h"
#include "platform/Host/DesktopEntry.h"

namespace {

using Engine::DesktopEntry;

// A file that is missing reads as an empty string, so the comparison in the test fails with a
// readable message.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An xdg-mime of its own on PATH that writes down how it was called.
class DesktopEntryTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(bin_.path());
        WriteFakeXdgMime(0);
    }
    // Writes one argument per line to `calls`, appending, so a second call would show up as extra
    // lines. Calling this again replaces the script but keeps the log.
    void WriteFakeXdgMime(int status) {
        const std::string fake = bin_ / "xdg-mime";
        std::ofstream(fake) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << (bin_ / "calls")
                            << "'\nexit " << status << "\n";
        // Without the execute bit the script could not be run from PATH.
        chmod(fake.c_str(), 0755);
    }
    DesktopEntry::Options Options(const std::string& binary) {
        DesktopEntry::Options o;
        o.binary = binary;
        o.actions = {{"openvuvoved", "Vuv Oved"}, {"opensearch", "Search"}, {"openstarspotter", "Star Spotter"}};
        return o;
    }

    // Members are built in this order and destroyed in reverse: the folders must come before the
    // variables that take their paths.
    TempFolder data_, config_, bin_;
    ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.path()};
    ScopedEnv configEnv_{"XDG_CONFIG_HOME", config_.path()};
    ScopedEnv pathEnv_{"PATH", bin_.path() + ":/usr/bin:/bin"};
};

TEST_F(DesktopEntryTest, RegisteringWritesTheEntryAndNamesItTheSchemesHandler) {
    ASSERT_TRUE(DesktopEntry::Register(Options("/opt/noctilo/bin/noctilo")));
    const std::string text = Read(data_ / "applications/noctilo.desktop");
    EXPECT_NE(text.find("\nExec=/opt/noctilo/bin/noctilo %u\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nMimeType=x-scheme-handler/noctilo2;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nActions=openvuvoved;opensearch;openstarspotter;\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("[Desktop Action opensearch]\nName=Search\nExec=/opt/noctilo/bin/noctilo --shortcut opensearch\n"),
        std::string::npos)
        << text;
    // Exactly one call with three arguments.
    EXPECT_EQ(Read(bin_ / "calls"), "default\nnoctilo.desktop\nx-scheme-handler/noctilo2\n");
}

TEST_F(DesktopEntryTest, AProgramPathWithSpacesQuotesAndPercentSignsStaysOneArgument) {
    EXPECT_EQ(DesktopEntry::QuoteExecArgument("/a b/c"), "\"/a b/c\"");
    // The desktop-entry string escape doubles the backslash that quoting adds.
    EXPECT_EQ(DesktopEntry::QuoteExecArgument("/a$b"), "\"/a\\\\$b\"");
    // A single % starts a field code in an Exec line, so a literal one is doubled.
    EXPECT_EQ(DesktopEntry::QuoteExecArgument("/100%/x"), "\"/100%%/x\"");
    EXPECT_TRUE(DesktopEntry::Text(Options("relative/noctilo")).empty());
    // A line break in the path would start a second Exec line, so no entry text is made.
    EXPECT_TRUE(DesktopEntry::Text(Options("/a\nExec=/bin/evil")).empty());
}

TEST_F(DesktopEntryTest, AFailingXdgMimeIsReported) {
    WriteFakeXdgMime(3);
    EXPECT_FALSE(DesktopEntry::Register(Options("/opt/noctilo")));
}

TEST_F(DesktopEntryTest, UnregisteringRemovesTheEntryAndOnlyItsDefault) {
    ASSERT_TRUE(DesktopEntry::Register(Options("/opt/noctilo")));
    // Written by the test because the fake xdg-mime sets no default. The text/html line is there
    // to show that other defaults survive.
    std::ofstream(config_ / "mimeapps.list") << "[Default Applications]\n"
                                                "x-scheme-handler/noctilo2=noctilo.desktop\n"
                                                "text/html=firefox.desktop\n";
    ASSERT_TRUE(DesktopEntry::Unregister(Options("/opt/noctilo")));
    EXPECT_FALSE(std::filesystem::exists(data_ / "applications/noctilo.desktop"));
    EXPECT_EQ(Read(config_ / "mimeapps.list"), "[Default Applications]\ntext/html=firefox.desktop\n");
}

} // namespace
