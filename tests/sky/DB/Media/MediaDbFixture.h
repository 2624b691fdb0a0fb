/*
 * Builds small media databases and picture objects for the media tests and turns a read result
 * into strings that are easy to compare. MakeMediaDb runs the schema from SchemaSql and then the
 * caller's rows, Picture makes the items a test stores, and Describe flattens what a read gives
 * back.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Services/Media/MediaItem.h"
#include "sky/DB/Media/MediaTypes.h"
#include "tests/common/TempDir.h"
#include "tests/sky/SkyDbFixture.h"

namespace MediaTestSupport {

using Morvane::Service::Media::Copyright;
using Morvane::Service::Media::ImageContent;
using Morvane::Service::Media::ImageMediaItem;
using Morvane::Service::Media::MediaFile;

inline std::string SchemaSql() {
    // Read from the source tree at run time, so the tests follow a change to the schema without a
    // copy here.
    return TestSupport::TempDir::Read(std::filesystem::path(NOCTILO_SOURCE_DIR) / "sky/DB/Media/MediaSchema.sql");
}

// A media file with the committed schema and the given rows.
inline std::filesystem::path MakeMediaDb(const std::filesystem::path& folder, const std::string& rowsSql = {},
                                         const std::string& name = "media.sqlite") {
    auto file = folder / name;
    // A second call with the same folder and name starts from nothing; otherwise the schema would
    // run on a file that already has its tables.
    std::filesystem::remove(file);
    SkyTestSupport::ExecSql(file, SchemaSql() + rowsSql);
    return file;
}

// A picture in one language with one thumbnail; `name` also names the file.
inline std::shared_ptr<const ImageMediaItem> Picture(const std::string& id, const std::string& lang,
                                                     const std::string& name, const std::string& share = "s") {
    auto content = std::make_shared<const ImageContent>(
        lang, name, name + " text", std::vector<Copyright>{{"author " + name, "http://127.0.0.1/a"}},
        "http://127.0.0.1/src/", std::vector<MediaFile>{{name + ".jpg", "\"e\"", 640, 360, 1000, "image/jpeg"}},
        "http://127.0.0.1/full/" + name, share);
    return std::make_shared<const ImageMediaItem>(id, std::nullopt, content);
}

// "id:lang:name" per item, list by list, with the role number in front.
template <class Set>
std::vector<std::string> Describe(const Set& set) {
    // The order of lists and items is kept, so tests can check it; a missing language or name
    // shows as "-".
    std::vector<std::string> out;
    for (const auto& [type, items] : set.lists)
        for (const auto& item : items)
            out.push_back(std::to_string(static_cast<int>(type)) + ":" + item->Id() + ":" +
                          item->Content()->LangCode().value_or("-") + ":" + item->Content()->Name().value_or("-"));
    return out;
}

} // namespace MediaTestSupport
