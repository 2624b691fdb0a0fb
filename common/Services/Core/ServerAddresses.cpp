/*
 * Works out one address per server from three sources and keeps the result for the whole process.
 * Read lays the build's values, the file's lines and the environment into one map, each
 * overwriting the one before, and validates only the winners. Get answers from a shared table
 * behind a mutex and fills it on first use, while Load rebuilds it on demand. Entries is the
 * single list that ties a server to its key, address kind, help text and build value, so a new
 * server needs a row there.
 */
#include "common/Services/Core/ServerAddresses.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

// The build's settings (common/cmake/Services.cmake); empty unless the build names them.
#ifndef NOCTILO_MAIN_API_URL
#define NOCTILO_MAIN_API_URL ""
#endif
#ifndef NOCTILO_ADS_API_URL
#define NOCTILO_ADS_API_URL ""
#endif
#ifndef NOCTILO_WEATHER_API_URL
#define NOCTILO_WEATHER_API_URL ""
#endif
#ifndef NOCTILO_NOTIFICATION_API_URL
#define NOCTILO_NOTIFICATION_API_URL ""
#endif
#ifndef NOCTILO_STORAGE_URL
#define NOCTILO_STORAGE_URL ""
#endif
#ifndef NOCTILO_STATIC_FILES_URL
#define NOCTILO_STATIC_FILES_URL ""
#endif
#ifndef NOCTILO_ACCOUNT_URL
#define NOCTILO_ACCOUNT_URL ""
#endif
#ifndef NOCTILO_SERVER_URL
#define NOCTILO_SERVER_URL ""
#endif
#ifndef NOCTILO_COUCH_SERVER_URL
#define NOCTILO_COUCH_SERVER_URL ""
#endif
#ifndef NOCTILO_SATELLITES_COUCH_SERVER_URL
#define NOCTILO_SATELLITES_COUCH_SERVER_URL ""
#endif
#ifndef NOCTILO_GALLERY_URL
#define NOCTILO_GALLERY_URL ""
#endif
#ifndef NOCTILO_GALLERY_CDN_URL
#define NOCTILO_GALLERY_CDN_URL ""
#endif
#ifndef NOCTILO_PING_ADDRESS
#define NOCTILO_PING_ADDRESS ""
#endif

namespace Morvane::Service::Core {
namespace {

using Kind = ServerAddress::Kind;

constexpr const char* kTitle = "ServerAddresses.Load: ";

// The process-wide result. An absent table means nothing has been read yet, while an empty one
// means the sources were read and no server is set. The mutex guards the table.
struct State {
    std::mutex mutex;
    std::optional<ServerAddresses::Table> table;
};

State& S() {
    // Built on first call, so it is ready even when another static initializer asks for an
    // address.
    static State s;
    return s;
}

std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string Lower(std::string text) {
    // The cast matters because passing a negative char to std::tolower is undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The key must already be in lower case. The pointer leads into the static list and stays valid;
// it is null for an unknown key.
const ServerAddresses::Entry* ByKey(const std::string& key) {
    for (const auto& e : ServerAddresses::Entries())
        if (key == e.key) return &e;
    return nullptr;
}

const ServerAddresses::Entry& Of(Server server) {
    for (const auto& e : ServerAddresses::Entries())
        if (e.server == server) return e;
    // Reached only for a server without a row in Entries; it then stands in the first row, Main.
    return ServerAddresses::Entries().front();
}

// The value a source gave and where, for the log.
struct Named {
    std::string value, where;
};

// Adds the file's lines to what is already in the map, replacing earlier values. When two lines
// name the same server, the later one wins. A bad line is logged and skipped without stopping the
// rest.
void ReadFile(const std::string& file, std::map<Server, Named>& named) {
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing; the file then counts as missing
    // and nothing is logged.
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file);
    if (!in) {
        Engine::Debug::LogError(kTitle + std::string("cannot read ") + file);
        return;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Trimming also drops the carriage return that a file with Windows line endings leaves on
        // each line.
        const std::string text = Trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        const std::string where = file + " line " + std::to_string(number);
        const size_t equals = text.find('=');
        if (equals == std::string::npos) {
            Engine::Debug::LogError(kTitle + where + " is not \"key = address\"; it is left out");
            continue;
        }
        const std::string key = Lower(Trimmed(text.substr(0, equals)));
        const auto* entry = ByKey(key);
        if (!entry) {
            Engine::Debug::LogError(kTitle + where + " names no server \"" + key + "\"; it is left out");
            continue;
        }
        // An empty value is stored as well, because it has to replace the build's address before
        // Read drops it.
        named[entry->server] = {Trimmed(text.substr(equals + 1)), where};
    }
}

std::optional<std::string> ProcessVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Unset and set-but-empty must stay apart: the first leaves the earlier sources in force, the
    // second turns the server off.
    if (!value) return std::nullopt;
    return std::string(value);
}

ServerAddresses::Table ReadCurrent() {
    return ServerAddresses::Read(ServerAddresses::Built(), ServerAddresses::FilePath(), ProcessVariable);
}

} // namespace

const std::vector<ServerAddresses::Entry>& ServerAddresses::Entries() {
    // Built once and never changed, so references and pointers to its rows can be kept. The help
    // text follows this order.
    static const std::vector<Entry> entries = {
        {Server::Main, "main", Kind::Base, "GraphQL: news, quizzes, videos, infographics and more",
         NOCTILO_MAIN_API_URL},
        {Server::Ads, "ads", Kind::Base, "GraphQL: house ads", NOCTILO_ADS_API_URL},
        {Server::Weather, "weather", Kind::Base, "GraphQL: weather forecast", NOCTILO_WEATHER_API_URL},
        {Server::Notification, "notification", Kind::Base, "GraphQL: push notifications", NOCTILO_NOTIFICATION_API_URL},
        {Server::Storage, "storage", Kind::Base, "content-pack storage", NOCTILO_STORAGE_URL},
        {Server::StaticFiles, "static_files", Kind::Base, "static files: questions and answers, stargazing index",
         NOCTILO_STATIC_FILES_URL},
        {Server::Account, "account", Kind::Base, "account (sign-in)", NOCTILO_ACCOUNT_URL},
        {Server::Content, "content", Kind::Base, "static content: interface text updates", NOCTILO_SERVER_URL},
        {Server::Documents, "documents", Kind::Base, "documents: server messages, asteroid and comet updates",
         NOCTILO_COUCH_SERVER_URL},
        {Server::SatelliteDocuments, "satellite_documents", Kind::Base, "documents: satellites",
         NOCTILO_SATELLITES_COUCH_SERVER_URL},
        {Server::Gallery, "gallery", Kind::Base, "gallery documents", NOCTILO_GALLERY_URL},
        {Server::GalleryFiles, "gallery_files", Kind::Base, "gallery attachments", NOCTILO_GALLERY_CDN_URL},
        {Server::Ping, "ping", Kind::Ipv4, "IPv4 address the connection check pings", NOCTILO_PING_ADDRESS},
    };
    return entries;
}

std::string ServerAddresses::Variable(Server server) {
    // For the key "static_files" this gives NOCTILO_SERVER_STATIC_FILES.
    std::string name = std::string(VariablePrefix) + Of(server).key;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

ServerAddresses::Table ServerAddresses::Built() {
    Table table;
    for (const auto& e : Entries())
        if (*e.built) table[e.server] = e.built;
    return table;
}

ServerAddresses::Table ServerAddresses::Read(const Table& built, const std::string& file,
                                             const Environment& environment) {
    // Holds the last value given for each server together with its origin. Validation waits until
    // all sources are in, so an unusable address that a later source replaces is never logged.
    std::map<Server, Named> named;
    for (const auto& [server, value] : built)
        if (!value.empty()) named[server] = {value, "the build's setting"};
    ReadFile(file, named);
    // An empty function is allowed and skips this source.
    if (environment)
        for (const auto& e : Entries())
            if (auto value = environment(Variable(e.server))) named[e.server] = {*value, Variable(e.server)};
    Table table;
    for (const auto& [server, given] : named) {
        if (given.value.empty()) continue; // named and left empty: the server is off
        const auto& entry = Of(server);
        const std::string problem = ServerAddress::Problem(entry.kind, given.value);
        if (!problem.empty()) {
            // A password in an address is not written to the log.
            const bool secret = given.value.find('@') != std::string::npos;
            Engine::Debug::LogError(kTitle + given.where + ": the " + entry.key + " address " +
                                    (secret ? std::string() : "\"" + given.value + "\" ") + problem +
                                    "; that server is off");
            continue;
        }
        // Only values that passed the check get here, so a server missing from the table is one
        // that is unset or off.
        table[server] = given.value;
    }
    return table;
}

std::string ServerAddresses::FilePath() {
    return (std::filesystem::path(Engine::Application::configurationPath()) / FileName).string();
}

std::string ServerAddresses::Get(Server server) {
    auto& s = S();
    {
        // The lock covers the lookup and the copy of the string, since Load may replace the table
        // from another thread.
        std::lock_guard lock(s.mutex);
        if (s.table) {
            auto it = s.table->find(server);
            return it == s.table->end() ? std::string() : it->second;
        }
    }
    // Read outside the lock: logging what is refused must not wait on it.
    Table read = ReadCurrent();
    std::lock_guard lock(s.mutex);
    // Another thread may have filled the table while this one was reading. The one already there
    // is kept, so a slow first Get can't overwrite what Load stored.
    if (!s.table) s.table = std::move(read);
    auto it = s.table->find(server);
    return it == s.table->end() ? std::string() : it->second;
}

void ServerAddresses::Load() {
    Table read = ReadCurrent();
    std::string set;
    // Only the keys are collected, so the log line shows which servers are set but not their
    // addresses.
    for (const auto& [server, value] : read) set += std::string(set.empty() ? "" : ", ") + Of(server).key;
    Engine::Debug::Log(kTitle + std::string("servers set: ") + (set.empty() ? "none" : set));
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // The table is swapped as a whole, so a concurrent Get sees either the old set or the new one,
    // never a mix.
    s.table = std::move(read);
}

std::string ServerAddresses::HelpText() {
    std::string text = "Servers (none unless named here or by the build):\n"
                       "  " +
                       FilePath() +
                       "\n"
                       "                       lines \"key = address\"; # starts a comment line\n"
                       "  " +
                       std::string(VariablePrefix) +
                       "<KEY> wins over the file; both win over the build.\n"
                       "                       An empty value turns a server off; a value that is no\n"
                       "                       http(s) address is logged and turns it off too.\n";
    for (const auto& e : Entries()) {
        std::string key = e.key;
        // Pads the key so the descriptions line up. "ads" grows to 21 characters; a key of 21 or
        // more would still get one space after it.
        key.resize(std::max<size_t>(key.size() + 1, 21), ' ');
        text += "  " + key + e.what + "\n";
    }
    return text;
}

void ServerAddresses::ResetForTests() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.table.reset();
}

} // namespace Morvane::Service::Core
