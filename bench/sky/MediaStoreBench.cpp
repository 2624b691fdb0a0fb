/*
 * Measures reading one event's media from an SQLite store on disk. The setup writes a temporary
 * database from the project's schema, fills it and closes it, and the loop then reads through a
 * second connection. The folder is removed at the end. All of the setup runs again each time the
 * benchmark library enters the function, but outside the timing.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/SQLite/ISQLiteConnection.h"
#include "common/Services/Media/ImageContent.h"
#include "common/Services/Media/MediaItem.h"
#include "sky/DB/Media/SQLiteMediaDB.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Service::Media::Copyright;
using Morvane::Service::Media::ImageContent;
using Morvane::Service::Media::ImageMediaItem;
using Morvane::Service::Media::MediaFile;
using Morvane::Sky::CalendarEventMediaSet;
using Morvane::Sky::CalendarEventMediaType;

// A picture with three thumbnails and a credit, as the media server sends them.
Morvane::Service::Media::ImageMediaItemPtr Picture(const std::string& id, const std::string& lang) {
    std::vector<MediaFile> files;
    // Width 320 gives the name id_320.jpg, the tag "e320" with its quotes, and the numbers 320,
    // 160 and 32000.
    for (int w : {320, 640, 1280})
        files.push_back(
            {id + "_" + std::to_string(w) + ".jpg", "\"e" + std::to_string(w) + "\"", w, w / 2, w * 100, "image/jpeg"});
    auto content = std::make_shared<const ImageContent>(
        lang, "Picture " + id, "What picture " + id + " shows, in a sentence or two.",
        std::vector<Copyright>{{"Observatory " + id, "https://example.org/" + id}}, "https://example.org/src/", files,
        "https://example.org/full/" + id, "https://example.org/share/" + id);
    return std::make_shared<const ImageMediaItem>(id, std::nullopt, content);
}

// The media of one event from a store holding 500 events in two languages, each with a card picture, a
// gallery of four and a tonight picture: the store read the event card and the calendar do per event.
void BM_MediaStoreGetMediaOfAnEvent(benchmark::State& state) {
    // The process id keeps two runs at the same time from sharing a folder.
    const fs::path folder = fs::temp_directory_path() / ("noctilo-media-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "media.sqlite";
    fs::remove(file);
    {
        // Lives only in this block, so the writing connection is closed before the one that is
        // timed opens.
        Morvane::Sky::SQLiteMediaDB db(file.string());
        std::ifstream schema(NOCTILO_SOURCE_DIR "/sky/DB/Media/MediaSchema.sql");
        std::stringstream text;
        text << schema.rdbuf();
        std::string statement;
        // Splits the schema at each semicolon, which holds only while the schema has none inside a
        // literal, a comment or a trigger body. The blank piece after the last one is passed over.
        while (std::getline(text, statement, ';'))
            if (statement.find_first_not_of(" \n\t") != std::string::npos) db.Connection()->Execute(statement);
        for (int e = 0; e < 500; ++e) {
            const std::string event = "event-" + std::to_string(e);
            for (const char* lang : {"en", "de"}) {
                CalendarEventMediaSet set;
                set.Get(CalendarEventMediaType::InfoCard) = {Picture(event + "-card", lang)};
                auto& gallery = set.Get(CalendarEventMediaType::InfoGallery);
                for (int g = 0; g < 4; ++g) gallery.push_back(Picture(event + "-g" + std::to_string(g), lang));
                set.Get(CalendarEventMediaType::VisibleTonight) = {Picture(event + "-tonight", lang)};
                // Each set has six pictures, 1 + 4 + 1, so 500 events in two languages come to
                // 6000.
                db.UpdateMedia(event, lang, &set);
            }
        }
    }
    Morvane::Sky::SQLiteMediaDB db(file.string());
    std::size_t pictures = 0;
    int e = 0;
    for (auto _ : state) {
        auto set = db.GetMedia("event-" + std::to_string(e), "de");
        // 37 and 500 share no factor, so the walk 0, 37, 74 up to 481, then 18, visits all 500
        // events before one repeats, and neighbours are not read in a row.
        e = (e + 37) % 500;
        pictures = 0;
        if (set)
            for (const auto& list : set->lists) pictures += list.second.size();
        benchmark::DoNotOptimize(pictures);
    }
    // Holds the count of the last read, which is 6 when the whole set came back and 0 when the
    // store gave none.
    state.counters["pictures"] = static_cast<double>(pictures);
    fs::remove_all(folder);
}
BENCHMARK(BM_MediaStoreGetMediaOfAnEvent)->Unit(benchmark::kMicrosecond);

} // namespace
