// The news store: a page of 100 articles parsed and stored in one
// transaction, and 1,000 stored articles read back in their base state; and
// an article of 40 blocks handed to the article view and first laid out on a
// 1080 x 1920 screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"
#include "common/Services/NewsFeed/NewsFeedDataDownloader.h"
#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"

namespace {

using namespace Morvane;
using namespace Morvane::Service::NewsFeed;

// A node of about 5 KB: a 4 KB body, a picture with three sizes, topics, objects and buttons.
Json Node(int i) {
    // The id comes from i, so articles with different i are distinct in the store; the title,
    // share link, event and picture ids are derived from it.
    const std::string id = "news-" + std::to_string(i);
    std::string body;
    // Whole paragraphs are added until the body has at least 4000 characters, so it overshoots by
    // less than one paragraph.
    while (body.size() < 4000)
        body += "A **bright** planet rises in the east after sunset and stays up all night; see [the chart]"
                "(https://example.org/chart) for where to look.\n\n";
    // The other fields follow from the width: 320 gives p320.jpg, 320 x 160, with a length of
    // 32000.
    Json thumbs = Json::array();
    for (int s : {320, 640, 1280})
        thumbs.push_back({{"fileName", "p" + std::to_string(s) + ".jpg"},
                          {"etag", "e"},
                          {"width", s},
                          {"height", s / 2},
                          {"length", s * 100},
                          {"contentType", "image/jpeg"}});
    // Braced pairs that begin with a string become JSON objects, so lists are spelled out with
    // Json::array to keep a list from being taken for an object. The evergreen flag is set on
    // every seventh article: 0, 7, 14 and so on, 15 of the first 100.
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

// Wraps count articles, numbered from first, in the shape of a server reply and returns it as
// text, so that the parser's cost can be measured from raw characters. Page(300, 100) holds
// news-300 to news-399 with cursors c300 to c399; totalCount and offset stay 100 and 0 for any
// arguments.
std::string Page(int first, int count) {
    Json edges = Json::array();
    for (int i = first; i < first + count; ++i)
        edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", Node(i)}});
    return Json{{"data", {{"newsChangesFeed", {{"totalCount", 100}, {"offset", 0}, {"edges", edges}}}}}}.dump();
}

// Deletes the old file first, so a benchmark starts from an empty database, then creates the
// tables from the schema in the source tree.
std::unique_ptr<SQLiteNewsFeedDB> Store(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    auto db = std::make_unique<SQLiteNewsFeedDB>(file.string());
    std::ifstream in(std::string(NOCTILO_SOURCE_DIR) + "/common/Services/NewsFeed/NewsFeedSchema.sql");
    const std::string ddl((std::istreambuf_iterator<char>(in)), {});
    // Cuts the schema at each semicolon and runs the pieces one by one: "A;B;" runs "A;" and then
    // "B;". The cut is purely textual, so a semicolon may appear in the schema only at the end of
    // a statement, and text after the last one is not run.
    for (std::size_t start = 0, end; (end = ddl.find(';', start)) != std::string::npos; start = end + 1)
        db->Connection()->Execute(ddl.substr(start, end - start + 1));
    return db;
}

// One path shared by both store benchmarks. Store removes the file on each call, so neither
// depends on what the other left there.
const std::filesystem::path& File() {
    static const auto file = std::filesystem::temp_directory_path() / "noctilo_news_bench.sqlite";
    return file;
}

void BM_NewsPageParseAndStore(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    // The text is made once outside the loop; the timed part starts with Json::parse. From the
    // second pass on, the same 100 ids go into a store that has already received them.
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
    // Ten pages starting at 0, 100, up to 900 give news-0 to news-999 without overlap, which the
    // check for 1000 items relies on.
    for (int first = 0; first < 1000; first += 100) {
        auto page = NewsFeedDataDownloader::ParseNewsChangesFeed(Json::parse(Page(first, 100)));
        db->ApplyNewsChangesFeed(&page->Changes, page->FeedCursor, "2026-01-01T00:00:00.000Z");
    }
    for (auto _ : state) {
        auto items = db->GetNewsFeedItems();
        // The null test comes first because the size is read through the result.
        if (!items || items->size() != 1000) state.SkipWithError("not 1000 items");
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_NewsThousandItemsInBase)->Unit(benchmark::kMillisecond);

// Forty blocks: eight parts of a header, a paragraph with a link and emphasis, two list items and a paragraph.
std::shared_ptr<NewsFeedItem> FortyBlockArticle(int n) {
    // Each part adds five blocks: heading, paragraph, two list items, paragraph. Eight parts make
    // the 40 that the benchmark checks after its loop, so a change to this text has to keep that
    // count in step.
    std::string markdown;
    for (int part = 1; part <= 8; ++part)
        markdown += "## Part " + std::to_string(part) +
                    "\n\nMars comes to **opposition** this month and shines all night; see [the chart]"
                    "(https://example.org/chart) for where to look.\n\n* Brightest since 2020\n* Closest on the 12th"
                    "\n\nIt stands highest at midnight, low in the south for northern observers.\n\n";
    auto item = std::make_shared<NewsFeedItem>("article-" + std::to_string(n));
    item->Title = "Mars at opposition";
    item->Date = DateTime::FromUnixMilliseconds(1'719'187'200'000LL);
    item->SetDescription(markdown);
    return item;
}

void BM_NewsArticleSetNewsAndFirstLayout(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    // Size and density are set before the root and the view exist, so both are created against
    // this screen; ResetDPI follows SetDpi so that it runs with the new density in place.
    Engine::Screen::SetSize(1080, 1920);
    Engine::Screen::SetDpi(420);
    Device::ResetDPI();
    Interface::InterfaceTypes::Register();
    ServiceInitializer::ClearAll();
    Interface::NewsFeed::BlockTemplates::Register();
    // Held by pointer so that it can be destroyed at a chosen point below, between the scene
    // objects and the template cache.
    auto player = std::make_unique<Engine::HeadlessPlayer>();
    auto* root = Engine::SceneObject::Create("Root")->AddComponent<Noctilo::BaseInterfaceScript>();
    root->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    auto* view = Interface::NewsFeed::NewsFeedDetailInfo::Create(root->sceneObject());
    view->ForcedScaleRecursive(root->PixelScale());
    // An untimed frame for the empty view, so that start-up work does not count towards the first
    // article.
    player->Step(1.0 / 60);
    int n = 0;
    for (auto _ : state) {
        // Writing the markdown is not timed. The counter gives each article a new id, so the view
        // is handed a different article on each pass.
        state.PauseTiming();
        auto item = FortyBlockArticle(++n);
        state.ResumeTiming();
        // Timed together with the frame after it, since handing over the article and laying it out
        // are measured as one cost. From the second pass on, the view already holds the previous
        // article.
        view->SetNews(item, false);
        player->Step(1.0 / 60);
    }
    // Looks at the last article shown, so it has to come before the root, and the view with it, is
    // destroyed.
    if (view->_infoBlockViews.size() != 40) state.SkipWithError("not 40 blocks");
    Engine::Object::DestroyImmediate(root->sceneObject());
    player.reset();
    Engine::Template::ClearCache();
    ServiceInitializer::ClearAll();
}
BENCHMARK(BM_NewsArticleSetNewsAndFirstLayout)->Unit(benchmark::kMillisecond);

} // namespace
