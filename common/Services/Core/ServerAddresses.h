#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Core/ServerAddress.h"

namespace Morvane::Service::Core {

// The maker's servers, one address each.
enum class Server {
    Main,
    Ads,
    Weather,
    Notification,
    Storage,
    StaticFiles,
    Account,
    Content,
    Documents,
    SatelliteDocuments,
    Gallery,
    GalleryFiles,
    Ping
};

// Where each server is. The build's settings come first; at start the user's configuration file
// (FileName in the configuration folder: "key = address" lines, "#" comment lines) overrides
// them, and the environment (VariablePrefix + the key in capitals) overrides the file. The last
// of them that names a server decides: an empty value there turns the server off, and a value
// that is no address is logged and turns it off too, rather than falling back on an address the
// user meant to replace. Any thread.
class ServerAddresses {
public:
    static constexpr const char* FileName = "servers.conf";
    static constexpr const char* VariablePrefix = "NOCTILO_SERVER_";

    struct Entry {
        Server server;
        const char* key; // in the file
        ServerAddress::Kind kind;
        const char* what;  // for the help text
        const char* built; // the build's setting, "" when it names none
    };
    static const std::vector<Entry>& Entries();
    static std::string Variable(Server server);

    using Table = std::map<Server, std::string>;
    // A variable's value; none when it is not set at all.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // The address in effect, "" for none. Reads the sources on first use when Load has not.
    static std::string Get(Server server);
    // Reads the sources again: the build's settings, the file and the process environment.
    static void Load();
    // The addresses those sources give; a missing file is no error. Logs what it refuses.
    static Table Read(const Table& built, const std::string& file, const Environment& environment);
    // The build's settings that are set.
    static Table Built();
    static std::string FilePath();
    // The file, its keys and the variables, for --help.
    static std::string HelpText();
    // Forgets what was read, so the next Get reads again; for tests.
    static void ResetForTests();
};

} // namespace Morvane::Service::Core
