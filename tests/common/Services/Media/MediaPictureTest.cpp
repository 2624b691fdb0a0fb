/*
 * Runs MediaPicture and Loader on one scene object between two fakes: an animator that swaps
 * pictures at once and a provider that answers when told to. A view size reported by the animator
 * lets the picture ask for files; the answers go through the loader to the animator, whose events
 * tell when a texture is hidden and can go back. The provider counts textures handed out and
 * returned, which exposes leaks and double returns. The clock is a fixture field that tests
 * advance by hand.
 */
#include "common/Services/Media/MediaPicture/MediaPicture.h"

#include <gtest/gtest.h>

#include <map>

#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/LoaderHelper.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "tests/common/NetFixture.h"

namespace Morvane::Service::Media {
namespace {

// Shows at once and reports as an immediate swap would.
class RecordingAnimator : public Engine::Component, public IAnimator {
public:
    Event<TexturePtr>& PictureHid() override { return hid_; }
    Event<TexturePtr>& PictureReady() override { return ready_; }
    Event<Engine::Vector2>& ViewSizeChanged() override { return size_; }
    void ResetView() override {
        ++resets;
        previous.reset();
    }
    void Animate(const MaterialPtr&, const TexturePtr& texture) override {
        shown.push_back(texture);
        // The old texture is reported hidden before the new one is ready, both within this call,
        // so a loader can give the old one back before Animate returns.
        if (previous) hid_.Raise(previous);
        previous = texture;
        ready_.Raise(texture);
    }
    void Report(Engine::Vector2 s) { size_.Raise(s); }

    std::vector<TexturePtr> shown;
    TexturePtr previous;
    int resets = 0;

private:
    Event<TexturePtr> hid_, ready_;
    Event<Engine::Vector2> size_;
};

// A provider that answers by hand and counts every texture it hands out and takes back.
class CountingProvider : public IMediaDataProvider {
public:
    int ExpiredDaysLimit() const override { return 30; }
    std::string DataFolderPath() const override { return {}; }
    int SimultaneousLoadsCount() const override { return 10; }
    void ClearOldData() override {}
    using IMediaDataProvider::LoadTexture;
    void LoadTexture(const MediaFile& file, const std::string&, bool, const LoadingArgsPtr& args) override {
        requests.push_back(file);
        // A width listed in fast is answered inside this call and without a start notice; other
        // requests wait in pending for Answer.
        if (fast.count(file.Width)) {
            Give(args, file, fast[file.Width]);
            return;
        }
        pending.push_back({file, args});
    }
    void Unload(const TexturePtr& texture, bool) override {
        // The assertion leaves the function on failure, so a surplus return cannot create an entry
        // with a negative count. Entries that reach 0 are erased, which lets out.empty() mean that
        // everything came back.
        ASSERT_TRUE(out.count(texture.get())) << "given back more than handed out";
        if (--out[texture.get()] == 0) out.erase(texture.get());
    }
    bool CanFastLoad(const MediaFile& file, const std::string&) override { return fast.count(file.Width) != 0; }

    void Give(const LoadingArgsPtr& args, const MediaFile& file, const TexturePtr& texture) {
        // Counted before Completion runs, because the receiver may give the texture back from
        // inside that call. A null texture is passed on as a failure without being counted.
        if (texture) ++out[texture.get()];
        args->Completion(file, texture);
    }
    // Starts (and optionally answers) the oldest pending request.
    void Start(std::size_t i = 0) { pending.at(i).second->LoadingStarted(pending.at(i).first); }
    void Answer(TexturePtr texture, std::size_t i = 0) {
        auto [file, args] = pending.at(i);
        // The request is copied and removed before the callbacks, since a completion can issue a
        // new request that adds to pending.
        pending.erase(pending.begin() + static_cast<long>(i));
        // Assurance tells whether the answer is still wanted. If not, the texture is dropped
        // uncounted and no completion is sent.
        if (args->Assurance && !args->Assurance(file)) texture.reset();
        if (texture) Give(args, file, texture);
        else if (args->Assurance(file)) args->Completion(file, nullptr);
    }

    std::vector<MediaFile> requests;
    std::vector<std::pair<MediaFile, LoadingArgsPtr>> pending;
    std::map<int, TexturePtr> fast; // by file width
    std::map<const Engine::Texture2D*, int> out;
};

ImageMediaItemPtr Item(const std::string& id = "earth") {
    std::vector<MediaFile> files;
    // The widths are not sorted, so a pick by position instead of size would show up: the first
    // file is the largest.
    for (int w : {2048, 256, 512}) {
        MediaFile f(id + std::to_string(w) + ".png", "\"e\"", w, w / 2, 1, "image/png");
        f.Id = id;
        files.push_back(f);
    }
    auto content = std::make_shared<const ImageContent>("en", "http://127.0.0.1/f/", files);
    return std::make_shared<const ImageMediaItem>(id, std::nullopt, content);
}

TexturePtr Tex(int w) { return std::make_shared<Engine::Texture2D>(w, w / 2); }

class MediaPictureTest : public TestSupport::NetFixture {
protected:
    MediaPictureTest() {
        Engine::Time::SetRealtimeSource([this] { return now; });
        node = Engine::SceneObject::Create("Picture");
        // Inactive until Activate, so a test can set options such as autoResize before the first
        // frame.
        node->SetActive(false);
        animator = node->AddComponent<RecordingAnimator>();
        loader = node->AddComponent<Loader>();
        picture = node->AddComponent<MediaPicture>();
    }
    ~MediaPictureTest() override {
        // The loader gives its textures back to the provider, so it goes first.
        if (node) Engine::Object::DestroyImmediate(node);
        Engine::Time::SetRealtimeSource({});
    }
    void Activate() {
        node->SetActive(true);
        Frames(1);
    }

    double now = 100;
    Engine::SceneObject* node;
    RecordingAnimator* animator;
    Loader* loader;
    MediaPicture* picture;
    CountingProvider provider;
};

TEST_F(MediaPictureTest, PlaceholderThenThumbnailThenTheFileForTheViewOnceASizeIsKnown) {
    Activate();
    ASSERT_EQ(animator->shown.size(), 1u); // the placeholder on the first frame
    picture->Initialize(Item(), &provider);
    EXPECT_TRUE(provider.requests.empty()); // no size yet
    animator->Report({400, 200});
    ASSERT_EQ(provider.requests.size(), 1u);
    EXPECT_EQ(provider.requests[0].Width, 256); // thumbnail: the smallest
    TexturePtr small = Tex(256), large = Tex(512);
    provider.Answer(small);
    // The second request is issued inside Answer. 256 x 128 is too small for the 400 x 200 view,
    // and 512 x 256 is the smallest file that covers it.
    ASSERT_EQ(provider.requests.size(), 2u);
    EXPECT_EQ(provider.requests[1].Width, 512); // covers 400 x 200
    provider.Answer(large);
    EXPECT_EQ(animator->shown.back(), large);
    EXPECT_EQ(small->name, "earth_128:256");
    EXPECT_EQ(small->wrapModeU, Engine::TextureWrapMode::Clamp);
    EXPECT_EQ(provider.out.size(), 1u); // the hidden thumbnail went back
    node->SetActive(false);
    Engine::Object::DestroyImmediate(node);
    node = nullptr;
    EXPECT_TRUE(provider.out.empty()); // and the shown one with the loader
}

TEST_F(MediaPictureTest, AutoResizeLoadsAgainForANewSizeAndTheFastPathSkipsTheThumbnail) {
    picture->autoResize = true;
    picture->tryFastLoad = true;
    Activate();
    animator->Report({400, 200});
    // A fast entry for 512 makes CanFastLoad true for the file that fits the view, so that file is
    // the first request and the thumbnail stage is passed over.
    provider.fast[512] = Tex(512);
    picture->Initialize(Item(), &provider);
    ASSERT_EQ(provider.requests.size(), 1u);
    EXPECT_EQ(provider.requests[0].Width, 512);
    // 512 x 256 does not cover 1000 x 500, so the next file up, 2048 x 1024, is requested.
    // Reporting the same size again adds nothing.
    animator->Report({1000, 500});
    ASSERT_EQ(provider.requests.size(), 2u);
    EXPECT_EQ(provider.requests[1].Width, 2048);
    animator->Report({1000, 500});
    EXPECT_EQ(provider.requests.size(), 2u);
}

TEST_F(MediaPictureTest, TheTimeLimitCountsFromTheProvidersStartNotice) {
    Activate();
    animator->Report({400, 200});
    picture->Initialize(Item(), &provider);
    ASSERT_EQ(provider.pending.size(), 1u);
    now += 10;
    Frames(1);
    EXPECT_FALSE(picture->LoadingFailed()); // never started: no limit
    // The start notice comes at 110 on the clock. At 114.0 the load is still allowed and at 114.1
    // it has failed, so exactly 4 seconds is within the limit.
    provider.Start();
    now += 4.0;
    Frames(1);
    EXPECT_FALSE(picture->LoadingFailed());
    now += 0.1;
    Frames(1);
    EXPECT_TRUE(picture->LoadingFailed());
    EXPECT_FALSE(loader->CurrentRequest());
    provider.Answer(Tex(256)); // too late: given back, never shown
    EXPECT_TRUE(provider.out.empty());
    EXPECT_EQ(animator->shown.size(), 1u);
    // This call clears the failure and brings the placeholder back, but by itself sends no new
    // request.
    picture->OnNetworkAvailable();
    EXPECT_FALSE(picture->LoadingFailed());
    EXPECT_EQ(animator->shown.size(), 2u); // back to the placeholder
    EXPECT_EQ(provider.requests.size(), 1u);
}

TEST_F(MediaPictureTest, ReinitialisingDropsTheOldAnswerAndTheSameTextureTwiceIsKeptOnce) {
    Activate();
    animator->Report({400, 200});
    picture->Initialize(Item("earth"), &provider);
    picture->Initialize(Item("moon"), &provider);
    ASSERT_EQ(provider.pending.size(), 2u);
    provider.Answer(Tex(256), 0); // the earth's answer
    EXPECT_TRUE(provider.out.empty());
    TexturePtr moon = Tex(256);
    provider.Answer(moon, 0);
    EXPECT_EQ(animator->shown.back(), moon);
    // The provider answers again with the texture already shown.
    loader->Load({0, 0});
    provider.Answer(moon, provider.pending.size() - 1);
    // A repeated handout raises the count, so a result of 1 means the loader gave the surplus one
    // back.
    EXPECT_EQ(provider.out[moon.get()], 1);
    EXPECT_TRUE(loader->CurrentRequest());
    EXPECT_EQ(loader->HeldTextures(), 1u);
}

// A small view takes the smallest file for both stages: the second answer is
// the texture already shown, and the sequence goes on instead of waiting.
TEST_F(MediaPictureTest, TheSameTextureForTheFullSizeEndsTheLoad) {
    picture->autoResize = true;
    Activate();
    animator->Report({100, 50});
    TexturePtr small = Tex(256);
    // With a fast answer both stages finish inside Initialize, so both requests can be checked at
    // once.
    provider.fast[256] = small;
    picture->Initialize(Item(), &provider);
    ASSERT_EQ(provider.requests.size(), 2u); // thumbnail, then the same file for the view
    EXPECT_EQ(provider.requests[1].Width, 256);
    EXPECT_FALSE(picture->Downloading());
    EXPECT_EQ(provider.out[small.get()], 1);
    animator->Report({400, 200});
    ASSERT_EQ(provider.requests.size(), 3u);
    EXPECT_EQ(provider.requests[2].Width, 512);
}

TEST_F(MediaPictureTest, AFailedAnswerStopsTheSequence) {
    // Without a placeholder stage nothing is shown on activation.
    picture->order = {PictureType::Thumbnail, PictureType::FullSize};
    Activate();
    EXPECT_TRUE(animator->shown.empty());
    picture->Initialize(Item(), &provider);
    EXPECT_TRUE(provider.requests.empty());
    animator->Report({400, 200});
    // A null texture is a failed load: the full-size stage is not asked for, and the new view size
    // reported below does not start one either.
    provider.Answer(nullptr);
    EXPECT_TRUE(picture->LoadingFailed());
    animator->Report({800, 400});
    EXPECT_EQ(provider.requests.size(), 1u);
}

} // namespace
} // namespace Morvane::Service::Media
