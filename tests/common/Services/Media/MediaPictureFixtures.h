#pragma once
#include <openssl/sha.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Services/Media/ImageContent.h"
#include "common/Services/Media/MediaItem.h"
#include "platform/Rendering/Texture2D.h"

namespace TestSupport {

// The public-domain pictures of the xplanet-images package (fetched by
// scripts/setup into the input cache), each cut into three sizes in a test
// folder, with the ImageContent JSON that describes them: real sizes, lengths
// and the entity tags the loopback file server sends. Nothing is committed.
class MediaPictureFixtures {
public:
    struct Picture {
        std::string id;
        Morvane::Json node; // the media item node, as the server would send it
    };

    static std::filesystem::path SourceFolder() {
        return std::filesystem::path(NOCTILO_INPUT_CACHE) / "xplanet-images-1.3.1-3/usr/share/xplanet/images";
    }
    static bool Available() { return std::filesystem::exists(SourceFolder() / "earth.jpg"); }

    // The loopback file server's tag: the first 16 hex digits of the SHA-1, quoted.
    static std::string Etag(const std::vector<std::uint8_t>& data) {
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1(data.data(), data.size(), digest);
        std::string hex;
        char buf[3];
        for (int i = 0; i < 8; ++i) {
            std::snprintf(buf, sizeof buf, "%02x", digest[i]);
            hex += buf;
        }
        return "\"" + hex + "\"";
    }

    // Box-averaged copy at an integer reduction factor.
    static std::shared_ptr<Engine::Texture2D> Reduce(const Engine::Texture2D& source, int factor) {
        int w = source.width() / factor, h = source.height() / factor;
        auto pixels = source.GetPixels32();
        std::vector<Engine::Color32> out(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned r = 0, g = 0, b = 0, a = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const auto& p =
                            pixels[static_cast<std::size_t>(y * factor + dy) * source.width() + (x * factor + dx)];
                        r += p.r, g += p.g, b += p.b, a += p.a;
                    }
                unsigned n = static_cast<unsigned>(factor * factor);
                out[static_cast<std::size_t>(y) * w + x] =
                    Engine::Color32(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                    static_cast<std::uint8_t>(b / n), static_cast<std::uint8_t>(a / n));
            }
        auto texture = std::make_shared<Engine::Texture2D>(w, h, Engine::TextureFormat::RGBA32, false);
        texture->SetPixels32(out);
        return texture;
    }

    // The file server's Content-Type for a file of the folder.
    static void AddType(const std::filesystem::path& folder, const std::string& name, const std::string& type) {
        Morvane::Json types = Morvane::Json::object();
        std::ifstream in(folder / ".types.json");
        if (in) types = Morvane::Json::parse(in, nullptr, false);
        if (!types.is_object()) types = Morvane::Json::object();
        types[name] = type;
        std::ofstream(folder / ".types.json") << types.dump();
    }

    // Cuts source/<file> into <id>_small.png (1/16), <id>_medium.png (1/4) and <id>_full.png in folder.
    static Picture Cut(const std::string& file, const std::string& id, const std::filesystem::path& folder,
                       const std::string& sourceUrl) {
        std::ifstream in(SourceFolder() / file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Engine::Texture2D full(2, 2);
        full.LoadImage(bytes);
        Morvane::Json thumbnails = Morvane::Json::array();
        struct Size {
            const char* name;
            int factor;
        };
        for (Size s : {Size{"small", 16}, Size{"medium", 4}, Size{"full", 1}}) {
            auto cut = Reduce(full, s.factor);
            std::vector<std::uint8_t> png = cut->EncodeToPNG();
            std::string name = id + "_" + s.name + ".png";
            std::ofstream(folder / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            AddType(folder, name, "image/png");
            thumbnails.push_back({{"fileName", name},
                                  {"etag", Etag(png)},
                                  {"width", cut->width()},
                                  {"height", cut->height()},
                                  {"length", png.size()},
                                  {"contentType", "image/png"}});
        }
        Morvane::Json node = {{"id", id},
                              {"content",
                               {{"langCode", "en"},
                                {"name", id},
                                {"description", "From the xplanet-images package"},
                                {"copyrights", {{{"author", "NASA"}, {"url", nullptr}}}},
                                {"sourceUrl", sourceUrl},
                                {"thumbnails", thumbnails}}}};
        return {id, node};
    }
};

} // namespace TestSupport
