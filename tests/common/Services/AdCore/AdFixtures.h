/*
 * Builds the JSON of an ad answer from the inside out and stands in for the media service.
 * Thumbnails go into an image ad, an ad goes into a unit, and a list of units is what the parser
 * reads. The fake provider keeps texture requests until a test answers them, so a test can look at
 * an ad before its picture arrives.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Utils/JsonHelper.h"

namespace TestSupport::AdCore {

using Morvane::Json;

// An answer's ad node that passes every rule; tests break what they test.
inline Json GoodAd(const std::string& id, const std::string& type = "TextAd") {
    // GoodAd("1") has the id "1", the campaign "camp-1" and the ad id "ad-1"; tests rely on these
    // differing. The delays are 0, so nothing holds the first offer back.
    return Json{
        {"id", id},
        {"campaignId", "camp-" + id},
        {"adId", "ad-" + id},
        {"__typename", type},
        {"expiresAt", "2030-01-01T00:00:00Z"},
        {"adUnitTriggerCountDelay", 0},
        {"sessionStartSecDelay", 0},
        {"initialSessionsCountDelay", 0},
        {"title", "Title " + id},
        {"text", "Text " + id},
        {"actions", Json::array({{{"id", "open"}, {"targetUrl", "https://example.org/" + id}, {"title", "Open"}},
                                 {{"id", "later"}, {"targetUrl", ""}, {"title", "Later"}}})}};
}

// Thumbnail(120, 120) is named 120x120.png with the etag e120. The etag uses the width alone, so
// sizes of equal width share it.
inline Json Thumbnail(int width, int height) {
    return Json{{"fileName", std::to_string(width) + "x" + std::to_string(height) + ".png"},
                {"etag", "e" + std::to_string(width)},
                {"width", width},
                {"height", height},
                {"length", 100},
                {"contentType", "image/png"}};
}

inline Json GoodImageAd(const std::string& id, const std::string& sourceUrl, Json thumbnails) {
    Json ad = GoodAd(id, "ImageAd");
    ad["image"] = Json{{"id", "img-" + id},
                       {"content",
                        {{"langCode", "en"},
                         {"name", "Picture"},
                         {"description", ""},
                         {"copyrights", Json::array()},
                         {"sourceUrl", sourceUrl},
                         {"thumbnails", std::move(thumbnails)},
                         {"downloadUrl", nullptr}}}};
    return ad;
}

// The unit's id is the tag by which an ad is offered, apart from the ids inside the ad.
inline Json Unit(const std::string& id, Json ad) { return Json{{"id", id}, {"ad", std::move(ad)}}; }

// Records the texture requests and answers them when told.
class FakeMediaDataProvider : public Morvane::Service::Media::IMediaDataProvider {
public:
    struct Request {
        Morvane::Service::Media::MediaFile file;
        std::string sourceUrl;
        // Kept with the request until it is answered; both the pointer and its Completion are
        // checked before the call.
        Morvane::Service::Media::LoadingArgsPtr args;
    };
    std::vector<Request> requests;
    int unloads = 0;

    int ExpiredDaysLimit() const override { return 7; }
    std::string DataFolderPath() const override { return {}; }
    int SimultaneousLoadsCount() const override { return 1; }
    void ClearOldData() override {}
    // Only records the request: the completion does not run inside this call.
    void LoadTexture(const Morvane::Service::Media::MediaFile& file, const std::string& sourceUrl, bool,
                     const Morvane::Service::Media::LoadingArgsPtr& args) override {
        requests.push_back({file, sourceUrl, args});
    }
    void Unload(const Morvane::Service::Media::TexturePtr&, bool) override { ++unloads; }
    bool CanFastLoad(const Morvane::Service::Media::MediaFile&, const std::string&) override { return false; }
    // Answers every waiting request with a small texture.
    void Complete() {
        // The list is emptied before any completion runs, so a request made by a completion waits
        // for the next call.
        auto waiting = std::move(requests);
        requests.clear();
        for (auto& r : waiting) {
            auto texture = std::make_shared<Engine::Texture2D>(4, 4);
            if (r.args && r.args->Completion) r.args->Completion(r.file, texture);
        }
    }
};

} // namespace TestSupport::AdCore
