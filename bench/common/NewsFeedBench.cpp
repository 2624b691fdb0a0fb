// The news store: a page of 100 articles parsed and stored in one
// transaction, and 1,000 stored articles read back in their base state.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "common/Services/NewsFeed/NewsFeedDataDownloader.h"
#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"
#include "platform/Core/Debug.h"

namespace {

using namespace Morvane;
using namespace Morvane::Service::NewsFeed;

// A node of about 5 KB: a 4 KB body, a picture with three sizes, topics, objects and buttons.
Json Node(int i) {
    const std::string id = "news-" + std::to_string(i);
    std::string body;
    while (body.size() < 4000)
        body += "A **bright** planet rises in the east after sunset and stays up all night; see [the chart]"
                "(https://example.org/chart) for where to look.\n\n";
    Json thumbs = Json::array();
    for (int s : {320, 640, 1280})
        thumbs.push_back({{"fileName", "p" + std::to_string(s) + ".jpg"},
                          {"etag", "e"},
                          {"width", s},
                          {"height", s / 2},
                          {"length", s * 100},
                          {"contentType", "image/jpeg"}});
    return {{"id", id},
            {"date", "2025-06-24T00:00:00.000Z"},
            {"evergreen", i % 7 == 0},
            {"shareUrl", "https://news.example/" + id},
            {"tags", Json::array({"Mars", "Opposition", "Planets"})},
            {"topics", Json::array({{{"id", "t1"}, {"content", {{"title", "Planets"}, {"description", "All"}}}}})},
            {"events", Json::array({{{"id", "ev-" + id}}})},
            {"skyObjects",
             Json::array({{{"__typename", "Planet"}, {"id", "5"}}, {{"__typename", "Star"}, {"id", "32349"}}})},
            {"copyright", {{"author", "Ann"}, {"url", "https://ann.example/"}}},
            {"buttons", Json::array({{{"title", "Play"},
                                      {"iconName", "quiz"},
                                      {"url", "self://quiz/abc"},
                                      {"node", {{"__typename", "Quiz"}, {"id", "abc"}}}}})},
            {"content",
             {{"title", "Title " + id},
              {"enTitle", "Title " + id},
              {"metaTitle", "mars|planet"},
              {"preview", "Preview of " + id},
              {"text", body},
              {"readingTime", 3}}},
            {"image",
             {{"id", "img-" + id},
              {"content",
               {{"langCode", "en"},
                {"name", "Picture"},
                {"sourceUrl", "http://127.0.0.1/img/"},
                {"copyrights", Json::array({{{"author", "Cam"}, {"url", "https://cam.example/"}}})},
                {"thumbnails", thumbs}}}}},
            {"textImages", Json::array()},
            {"textBannersItems", Json::array()}};
}

std::string Page(int first, int count) {
    Json edges = Json::array();
    for (int i = first; i < first + count; ++i)
        edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", Node(i)}});
    return Json{{"data", {{"newsChangesFeed", {{"totalCount", 100}, {"offset", 0}, {"edges", edges}}}}}}.dump();
}

std::unique_ptr<SQLiteNewsFeedDB> Store(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    auto db = std::make_unique<SQLiteNewsFeedDB>(file.string());
    std::ifstream in(std::string(NOCTILO_SOURCE_DIR) + "/common/Services/NewsFeed/NewsFeedSchema.sql");
    const std::string ddl((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t start = 0, end; (end = ddl.find(';', start)) != std::string::npos; start = end + 1)
        db->Connection()->Execute(ddl.substr(start, end - start + 1));
    return db;
}

const std::filesystem::path& File() {
    static const auto file = std::filesystem::temp_directory_path() / "noctilo_news_bench.sqlite";
    return file;
}

void BM_NewsPageParseAndStore(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    const std::string text = Page(0, 100);
    auto db = Store(File());
    for (auto _ : state) {
        auto page = NewsFeedDataDownloader::ParseNewsChangesFeed(Json::parse(text));
        if (!page || !db->ApplyNewsChangesFeed(&page->Changes, page->FeedCursor, "2026-01-01T00:00:00.000Z"))
            state.SkipWithError("page not stored");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_NewsPageParseAndStore)->Unit(benchmark::kMillisecond);

void BM_NewsThousandItemsInBase(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    auto db = Store(File());
    for (int first = 0; first < 1000; first += 100) {
        auto page = NewsFeedDataDownloader::ParseNewsChangesFeed(Json::parse(Page(first, 100)));
        db->ApplyNewsChangesFeed(&page->Changes, page->FeedCursor, "2026-01-01T00:00:00.000Z");
    }
    for (auto _ : state) {
        auto items = db->GetNewsFeedItems();
        if (!items || items->size() != 1000) state.SkipWithError("not 1000 items");
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_NewsThousandItemsInBase)->Unit(benchmark::kMillisecond);

} // namespace
