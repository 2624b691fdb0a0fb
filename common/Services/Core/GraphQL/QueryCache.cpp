/*
 * Keeps answers as files whose names come from hashes of the document and the variables, each with
 * its ETag in a second file beside it. Before sending, Exchange asks whether both files exist and
 * loads the ETag; on a 304 it reads the answer through ResponsePath, and on a fresh answer it
 * calls SaveResponse. Reading and writing meet only because both derive the path from the same
 * Key.
 */
#include "common/Services/Core/GraphQL/QueryCache.h"

#include <filesystem>

#include "common/Analytics/CrashReportHelper.h"
#include "common/Localization/StringExtensions.h"
#include "common/Network/LogRedaction.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"

namespace Morvane::Service::Core::GraphQL {

namespace fs = std::filesystem;

std::string QueryCache::ResponseFolderPath() {
    return (fs::path(Paths::TemporaryCachePath()) / "RequestsCache").string();
}

Json QueryCache::Extensions(const QueryRequest& request) { return Extensions(request, Hash(request)); }

// Gives {"persistedQuery": {"version": 1, "sha256Hash": hash}}, the shape used by automatic
// persisted queries.
Json QueryCache::Extensions(const QueryRequest&, const std::string& hash) {
    Json persisted = Json::object();
    persisted["version"] = 1;
    persisted["sha256Hash"] = hash;
    Json ext = Json::object();
    ext["persistedQuery"] = persisted;
    return ext;
}

std::string QueryCache::Hash(const QueryRequest& request) { return StringExtensions::Sha256Hash(request.Scheme); }

// Hashes the serialized text, so any change in a value leads to another cache entry.
std::string QueryCache::Hash(const Json& variables) { return StringExtensions::Sha256Hash(variables.dump()); }

std::string QueryCache::Key(const QueryRequest& request, const Json* variables) {
    std::string key = Hash(request);
    if (variables) key += "." + Hash(*variables);
    return key;
}

std::string QueryCache::ResponsePath(const QueryRequest& request, const Json* variables) {
    return (fs::path(ResponseFolderPath()) / RequestTypeName(request.Type()) / Key(request, variables)).string();
}

// SaveResponse appends the same suffix itself, so the two must change together.
std::string QueryCache::ResponseEtagPath(const QueryRequest& request, const Json* variables) {
    return ResponsePath(request, variables) + ".etag";
}

// The error_code overloads make a file system failure read as absent instead of throwing.
bool QueryCache::IsResponseExists(const QueryRequest& request, const Json* variables) {
    std::error_code ec;
    return fs::exists(ResponsePath(request, variables), ec) && fs::exists(ResponseEtagPath(request, variables), ec);
}

std::optional<std::string> QueryCache::LoadEtag(const QueryRequest& request, const Json* variables) {
    return Utils::ReadAllTextSafe(ResponseEtagPath(request, variables));
}

std::optional<std::string> QueryCache::LoadResponse(const QueryRequest& request, const Json* variables) {
    return Utils::ReadAllTextSafe(ResponsePath(request, variables));
}

void QueryCache::SaveResponse(const QueryRequest& request, const Json* variables, const std::string& answer,
                              const std::optional<std::string>& etag) {
    // Without an ETag the answer could not be revalidated, so it is not stored; an older entry
    // stays as it was.
    if (!etag || etag->empty()) return;
    // An ETag of two or more bytes, all of them zero, is reported and the answer is not stored.
    if (etag->size() >= 2 && etag->find_first_not_of('\0') == std::string::npos) {
        std::string message = "QueryCache.SaveResponse: bad etag: valueBytes(" + std::to_string(etag->size()) +
                              "):" + Network::LogRedaction::MaskedBytes(*etag) +
                              " value.Length:" + std::to_string(Network::LogRedaction::Utf16Length(*etag)) +
                              " QueryName:" + request.QueryName;
        Metrics::CrashReportHelper::Log(message);
        Metrics::CrashReportHelper::LogException("InvalidOperationException", message);
        return;
    }
    std::error_code ec;
    fs::path path = ResponsePath(request, variables);
    fs::create_directories(path.parent_path(), ec);
    // Without the folder nothing is written. Below, the ETag is written only after the answer was,
    // so a failed answer write cannot leave a new ETag beside an old body.
    if (ec) return;
    // Replaced whole, never rewritten in place: a hit being read on the pool meanwhile sees one answer.
    if (Utils::WriteAllTextReplacing(path.string(), answer))
        Utils::WriteAllTextReplacing(path.string() + ".etag", *etag);
}

} // namespace Morvane::Service::Core::GraphQL
