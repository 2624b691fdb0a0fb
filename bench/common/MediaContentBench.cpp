// The article body through the picture chain and binding, and a memory-cache hit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "common/Markdown/MarkdownHelper.h"
#include "common/Markdown/MarkdownParser.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/CacheMediaDataProvider.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace {

using namespace Morvane;
using namespace Morvane::Service::Media;

// About 12,000 characters: 10 pictures, 40 links, headers, lists and emphasis.
std::string Article() {
    std::string text;
    for (int section = 0; section < 10; ++section) {
        text += "## Section " + std::to_string(section) + "\n\n";
        // Link numbers run on across sections as section * 4 + p, so section 9, paragraph 3 gives
        // 39 and the 40 addresses are all different.
        for (int p = 0; p < 4; ++p)
            text += "A **bright** planet and *faint* stars fill this paragraph about the night sky and its "
                    "wanderers as they cross the constellations from one season to the next, see [the chart " +
                    std::to_string(p) + "](https://example.org/charts/" + std::to_string(section * 4 + p) +
                    " \"Chart\") for details of where to look tonight.\n\n";
        text += "- first thing to see\n- second thing to see\n1. then this\n\n";
        // These names, pic0 to pic9, must match the item ids made in Pictures, or the parser has
        // no picture to bind to them.
        text += "> ![image](pic" + std::to_string(section) + ")\n\n";
        text += "Closing words of the section, with no markup at all but quite a few ordinary words.\n\n";
    }
    return text;
}

// One item for each picture the article names. The captions carry emphasis marks of their own.
Markdown::MarkdownParser::Images Pictures() {
    Markdown::MarkdownParser::Images images;
    for (int i = 0; i < 10; ++i) {
        auto content = std::make_shared<const ImageContent>(
            "en", "name", "The *caption* of picture " + std::to_string(i), std::vector<Copyright>{{"NASA", "u"}},
            "http://127.0.0.1/f/", std::vector<MediaFile>{MediaFile("a.png", "\"e\"", 100, 50, 10, "image/png")},
            std::nullopt, std::nullopt);
        images.push_back(std::make_shared<const ImageMediaItem>("pic" + std::to_string(i), std::nullopt, content));
    }
    return images;
}

void BM_ArticleWithPictures(benchmark::State& state) {
    std::string text = Article();
    auto images = Pictures();
    // Set before the first parse, because the hook below reaches it through the helper's static
    // state.
    Markdown::MarkdownHelper::LinkPostfix(" \u2197");
    Markdown::AddPostfixHandler hook = [](std::string& t, const std::string& url) {
        Markdown::MarkdownHelper::AddLinkPostfix(t, url);
    };
    // The text and pictures are built once outside the loop; the parser gets the pictures by
    // address, so they must outlive it.
    for (auto _ : state) benchmark::DoNotOptimize(Markdown::MarkdownParser::Parse(text, &images, hook));
    // The size is in bytes, which equals the number of characters here because the article is
    // plain ASCII.
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ArticleWithPictures)->Unit(benchmark::kMicrosecond);

void BM_CacheHitOfAParkedKey(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    Dispatcher::ResetForTests();
    Dispatcher::Instance();
    auto home = std::filesystem::temp_directory_path() / "noctilo-bench-media";
    std::filesystem::create_directories(home / "Media");
    Paths::TemporaryCachePath(home.string());
    MediaFile file("a.png", "\"e\"", 100, 50, 10, "image/png");
    file.Id = "item";
    // The copy's name joins the file's id and name with an underscore: "item" and "a.png" give
    // "item_a.png".
    std::string copy = (home / "Media" / "item_a.png").string();
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // etag is saved.
    std::ofstream(copy) << "x";
    // The quotes are part of the etag, and the value has to equal the one in the MediaFile above
    // for the copy to count as current.
    Network::DownloadFile::SaveEtagToFile(copy, "\"e\"");
    MediaTextureIO io;
    // Ignores the path and hands over a small texture before returning, so neither decoding nor
    // waiting enters the timing.
    io.ReadTexture = [](const std::string&, MediaTextureIO::TextureReady ready) {
        ready(std::make_shared<Engine::Texture2D>(2, 2));
    };
    CacheMediaDataProvider cache(io);
    TexturePtr got;
    // The callback writes to a local by reference. The same arguments serve all loads, so got must
    // stay in scope as long as they are used.
    auto args = std::make_shared<LoadingArgs>([&got](const MediaFile&, const TexturePtr& t) { got = t; });
    // This first load and unload put the texture in the parked state the loop starts from.
    cache.LoadTexture(file, "http://127.0.0.1/f/", args);
    cache.Unload(got, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.CanFastLoad(file, "http://127.0.0.1/f/"));
        cache.LoadTexture(file, "http://127.0.0.1/f/", args);
        // Gives the texture back so that the next iteration finds the key parked again.
        cache.Unload(got, false);
    }
    // Removes the files made for this run, so a later one starts from an empty folder.
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_CacheHitOfAParkedKey);

} // namespace
