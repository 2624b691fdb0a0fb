#include "common/Services/Core/ServerAddresses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "common/Services/Core/ServerSettings.h"
#include "common/Utils/Paths.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"
#include "tests/common/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Service::Core::Server;
using Morvane::Service::Core::ServerAddresses;

// An environment of the given variables only.
ServerAddresses::Environment Variables(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

struct LayerCase {
    const char* name;
    std::optional<std::string> built, file, variable; // the main server's value in each source, if it names one
    std::string expected;
    size_t refused = 0; // log lines
    friend void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }
};

class ServerAddressLayers : public testing::TestWithParam<LayerCase> {
protected:
    TestSupport::TempDir temp_;
};

// The environment wins over the file, and the file over the build; the last source that names
// the server decides even when its value is empty or no address.
TEST_P(ServerAddressLayers, TheLastSourceThatNamesTheServerDecides) {
    const LayerCase& c = GetParam();
    const fs::path file = temp_.Path() / "servers.conf";
    if (c.file) TestSupport::TempDir::Write(file, "main = " + *c.file + "\n");
    ServerAddresses::Table built;
    if (c.built) built[Server::Main] = *c.built;
    std::map<std::string, std::string> variables;
    if (c.variable) variables["NOCTILO_SERVER_MAIN"] = *c.variable;
    TestSupport::LogCapture log;
    const auto table = ServerAddresses::Read(built, file.string(), Variables(variables));
    const auto it = table.find(Server::Main);
    EXPECT_EQ(it == table.end() ? std::string() : it->second, c.expected);
    EXPECT_EQ(log.CountStartingWith("ServerAddresses.Load: "), c.refused);
}

const std::string kBuilt = "https://built.example.org", kFile = "http://127.0.0.1:8001/file",
                  kVariable = "http://127.0.0.1:8002/variable";

INSTANTIATE_TEST_SUITE_P(Table, ServerAddressLayers,
                         testing::Values(LayerCase{"nothing", {}, {}, {}, ""},
                                         LayerCase{"build", kBuilt, {}, {}, kBuilt},
                                         LayerCase{"fileOverBuild", kBuilt, kFile, {}, kFile},
                                         LayerCase{"variableOverFile", kBuilt, kFile, kVariable, kVariable},
                                         LayerCase{"variableOverBuild", kBuilt, {}, kVariable, kVariable},
                                         LayerCase{"fileAlone", {}, kFile, {}, kFile},
                                         // Named and left empty: off, whatever the sources under it say.
                                         LayerCase{"emptyInFile", kBuilt, "", {}, ""},
                                         LayerCase{"emptyVariable", kBuilt, kFile, "", ""},
                                         // No address: logged, and off rather than the address it was meant to replace.
                                         LayerCase{"badInFile", kBuilt, "ftp://127.0.0.1/", {}, "", 1},
                                         LayerCase{"badVariable", kBuilt, kFile, "http://127.0.0.1 :8002", "", 1},
                                         LayerCase{"badBuild", "built.example.org", {}, {}, "", 1},
                                         LayerCase{"goodVariableOverBadFile", {}, "nowhere", kVariable, kVariable}));

class ServerAddressesTest : public testing::Test {
protected:
    ~ServerAddressesTest() override {
        unsetenv("NOCTILO_SERVER_MAIN");
        unsetenv("NOCTILO_SERVER_DOCUMENTS");
        ServerAddresses::ResetForTests();
    }
    TestSupport::SettingsHome home_;
    TestSupport::TempDir temp_;
};

TEST_F(ServerAddressesTest, TheFileHasCommentsAndKeysInAnyCaseAndLogsWhatItCannotRead) {
    const fs::path file = temp_.Path() / "servers.conf";
    TestSupport::TempDir::Write(file, "# the loopback servers\n"
                                      "\n"
                                      "  Main=http://127.0.0.1:8001/graphql  \n"
                                      "ping = 192.0.2.1\n"
                                      "gallery_files\t=\thttps://files.example.org/\n"
                                      "mian = http://127.0.0.1:8003\n"
                                      "account http://127.0.0.1:8004\n"
                                      "static_files = http://127.0.0.1:8005/?x=1\n");
    TestSupport::LogCapture log;
    const auto table = ServerAddresses::Read({}, file.string(), nullptr);
    EXPECT_EQ(table, (ServerAddresses::Table{{Server::Main, "http://127.0.0.1:8001/graphql"},
                                             {Server::Ping, "192.0.2.1"},
                                             {Server::GalleryFiles, "https://files.example.org/"}}));
    const std::string at = "ServerAddresses.Load: " + file.string();
    EXPECT_EQ(log.CountStartingWith(at + " line 6 names no server \"mian\"; it is left out"), 1u);
    EXPECT_EQ(log.CountStartingWith(at + " line 7 is not \"key = address\"; it is left out"), 1u);
    EXPECT_EQ(log.CountStartingWith(at + " line 8: the static_files address \"http://127.0.0.1:8005/?x=1\" has a "
                                         "query or a fragment; that server is off"),
              1u);
    EXPECT_EQ(log.Messages().size(), 3u);
    // A password is not copied into the log.
    TestSupport::TempDir::Write(file, "account = https://me:secret@127.0.0.1/\n");
    TestSupport::LogCapture quiet;
    EXPECT_TRUE(ServerAddresses::Read({}, file.string(), nullptr).empty());
    ASSERT_EQ(quiet.Messages().size(), 1u);
    EXPECT_EQ(quiet.Messages()[0].find("secret"), std::string::npos) << quiet.Messages()[0];
    // No file is no error.
    TestSupport::LogCapture none;
    EXPECT_TRUE(ServerAddresses::Read({}, (temp_.Path() / "missing.conf").string(), nullptr).empty());
    EXPECT_TRUE(none.Messages().empty());
}

// At start the app reads its configuration folder's file and its own environment, and every
// service that asks for an address gets the one in effect.
TEST_F(ServerAddressesTest, TheServicesGetTheAddressesOfTheConfigurationFolderAndTheEnvironment) {
    EXPECT_EQ(ServerAddresses::FilePath(), (home_.Path() / "config" / "servers.conf").string());
    fs::create_directories(home_.Path() / "config");
    TestSupport::TempDir::Write(home_.Path() / "config" / "servers.conf",
                                "main = http://127.0.0.1:8001/graphql\ndocuments = http://127.0.0.1:8002/couch/\n");
    ServerAddresses::Load();
    using Morvane::Service::Core::RequestType;
    using Morvane::Service::Core::ServerSettings;
    EXPECT_EQ(ServerSettings::GraphQLUrl(RequestType::Main), "http://127.0.0.1:8001/graphql");
    EXPECT_EQ(ServerSettings::GraphQLUrl(RequestType::Ads), "");
    EXPECT_EQ(Morvane::Paths::CouchServerURL(), "http://127.0.0.1:8002/couch");
    // Read once: a later change waits for the next start.
    setenv("NOCTILO_SERVER_MAIN", "http://127.0.0.1:8003/graphql", 1);
    setenv("NOCTILO_SERVER_DOCUMENTS", "", 1);
    EXPECT_EQ(ServerSettings::GraphQLUrl(RequestType::Main), "http://127.0.0.1:8001/graphql");
    ServerAddresses::Load();
    EXPECT_EQ(ServerSettings::GraphQLUrl(RequestType::Main), "http://127.0.0.1:8003/graphql");
    EXPECT_EQ(Morvane::Paths::CouchServerURL(), "");
}

TEST_F(ServerAddressesTest, TheHelpNamesTheFileEveryKeyAndTheVariables) {
    const std::string help = ServerAddresses::HelpText();
    EXPECT_NE(help.find((home_.Path() / "config" / "servers.conf").string()), std::string::npos) << help;
    EXPECT_NE(help.find("NOCTILO_SERVER_<KEY>"), std::string::npos) << help;
    for (const auto& e : ServerAddresses::Entries())
        EXPECT_NE(help.find("\n  " + std::string(e.key) + " "), std::string::npos) << e.key;
    EXPECT_EQ(ServerAddresses::Variable(Server::SatelliteDocuments), "NOCTILO_SERVER_SATELLITE_DOCUMENTS");
    // Lines fit a terminal, but for the file's own path.
    for (size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = help.substr(start, end - start);
        if (line.find("servers.conf") != std::string::npos) continue;
        EXPECT_LE(line.size(), 80u) << line;
    }
}

} // namespace
