#pragma once
// The video lessons served from loopback servers as the app fetches them: a
// file server with one lesson and one thumbnail, the GraphQL server listing the
// lessons, its remote configuration stored in the app's home, and the video
// provider pointed at it. Movies are recorded, never played.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Video/VideoProvider.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Utils/JsonHelper.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Video/FullScreenMovie.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace TestSupport {

class LessonServers {
public:
    // `count` lessons, every one the same file and thumbnail.
    LessonServers(const std::filesystem::path& home, int count) : served(home / "served") {
        namespace fs = std::filesystem;
        fs::create_directories(served);
        std::ofstream(served / ".authkey") << "loopback-media-key";
        lesson = "bytes served as video/mp4, never decoded\n";
        std::ofstream(served / "lesson.mp4", std::ios::binary) << lesson;
        auto png = Thumbnail();
        std::ofstream(served / "thumb.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(served / ".types.json") << R"({"lesson.mp4": "video/mp4", "thumb.png": "image/png"})";
        files = ServerProcess::Files(served.string());
        graph = ServerProcess::GraphQL();
        Morvane::Json lessons = {{"count", count},
                                 {"sourceUrl", files->Url("/f/")},
                                 {"thumbnails", Files("thumb.png", "\"t\"", 320, 180, png.size(), "image/png")},
                                 {"videos", Files("lesson.mp4", "\"v\"", 640, 360, lesson.size(), "video/mp4")}};
        Control({{"set", {{"media", {{"categories", {{"nxk-videos", lessons}}}}}}}});
        // The remote configuration as the server's seed has it, stored where the app reads it.
        auto answer =
            Morvane::Json::parse(HttpFetch(graph->Url("/"), R"({"query":"{ app { config } }"})", true), nullptr, false);
        fs::create_directories(home / "data");
        std::ofstream(home / "data" / "remote_config.json") << answer["data"]["app"]["config"].dump();
        const std::string url = graph->Url("");
        Morvane::Interface::Video::VideoProvider::SetStatesFactory([url] {
            auto base = std::make_shared<States>();
            base->url = url;
            return std::make_shared<Morvane::Service::AdCore::StatesProvider>(base);
        });
        Engine::FullScreenMovie::ResetForTests();
        Engine::FullScreenMovie::SetRecording(true);
    }
    ~LessonServers() {
        Morvane::Interface::Video::VideoProvider::DestroyInstance();
        Morvane::Interface::Video::VideoProvider::SetStatesFactory(nullptr);
        Engine::FullScreenMovie::ResetForTests();
    }
    LessonServers(const LessonServers&) = delete;

    // A lesson's list of one served file, as its listing gives it.
    static Morvane::Json Files(const std::string& name, const std::string& etag, int width, int height,
                               std::size_t length, const std::string& type) {
        return Morvane::Json::array({{{"fileName", name},
                                      {"etag", etag},
                                      {"width", width},
                                      {"height", height},
                                      {"length", length},
                                      {"contentType", type}}});
    }
    LessonServers& operator=(const LessonServers&) = delete;

    void Control(const Morvane::Json& body) { HttpFetch(graph->Url("/__control"), body.dump()); }

    std::filesystem::path served;
    std::string lesson; // the lesson file's bytes
    std::unique_ptr<ServerProcess> files, graph;

private:
    class States : public Morvane::Service::Core::BaseServiceStates {
    public:
        std::string url;
        std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
    };

    // A night-sky gradient, 320 x 180.
    static std::vector<std::uint8_t> Thumbnail() {
        Engine::Texture2D picture(320, 180, Engine::TextureFormat::RGBA32, false);
        std::vector<Engine::Color32> pixels(320 * 180);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x)
                pixels[static_cast<std::size_t>(y) * 320 + x] =
                    Engine::Color32(static_cast<std::uint8_t>(20 + x / 8), static_cast<std::uint8_t>(30 + y / 3),
                                    static_cast<std::uint8_t>(90 + y / 2), 255);
        picture.SetPixels32(pixels);
        return picture.EncodeToPNG();
    }
};

} // namespace TestSupport
