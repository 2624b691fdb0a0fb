#include "common/Utils/Audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "../MainLoop.h"
#include "../TempDir.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"

using namespace Morvane;

namespace {

// A silent mono 16-bit WAV of the given length.
void WriteWav(const std::filesystem::path& p, float seconds) {
    const uint32_t rate = 8000;
    uint32_t samples = static_cast<uint32_t>(seconds * rate);
    uint32_t data = samples * 2;
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    std::string zeros(data, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

class AudioComponent : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::path sounds = dir.Path() / "Sounds";
        for (const char* c : {"Background", "Buttons", "Stars", "Pair", "One"}) fs::create_directories(sounds / c);
        TestSupport::TempDir::Write(sounds / "sounds.json",
                                    R"({"Background":["t1","t2"],"Buttons":["click"],"Stars":["a","b","c"],)"
                                    R"("Pair":["x","y"],"One":["only"],"Bad":[1,"click"]})");
        WriteWav(sounds / "Background" / "t1.wav", 1.0f);
        WriteWav(sounds / "Background" / "t2.wav", 1.0f);
        WriteWav(sounds / "Buttons" / "click.wav", 0.1f);
        for (const char* n : {"a", "b", "c"}) WriteWav(sounds / "Stars" / (std::string(n) + ".wav"), 0.1f);
        for (const char* n : {"x", "y"}) WriteWav(sounds / "Pair" / (std::string(n) + ".wav"), 0.1f);
        WriteWav(sounds / "One" / "only.wav", 0.1f);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(dir.Path().string());
        Engine::AudioListener::SetPause(false);
        audio = Engine::SceneObject::Create("Audio")->AddComponent<Audio>();
    }
    void TearDown() override {
        Engine::AudioListener::SetPause(false);
        loop.Shutdown();
        Engine::Resources::Reset();
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) loop.Frame(dt);
    }
    TestSupport::TempDir dir;
    TestSupport::MainLoop loop;
    Audio* audio = nullptr;
};

} // namespace

TEST_F(AudioComponent, CatalogueKeepsOnlyTextItems) {
    ASSERT_TRUE(audio->soundsByCategory.has_value());
    EXPECT_EQ(audio->soundsByCategory->at("Bad"), std::vector<std::string>{"click"});
    EXPECT_EQ(audio->soundsByCategory->at("Stars").size(), 3u);
}

TEST_F(AudioComponent, PicksNeverRepeatThePreviousOne) {
    audio->InterfaceVolume(1);
    std::vector<int> pair, one;
    for (int i = 0; i < 12; ++i) {
        audio->PlayOneOfCategory("Pair");
        pair.push_back(audio->lastIndices.at("Pair"));
        audio->PlayOneOfCategory("One");
        one.push_back(audio->lastIndices.at("One"));
    }
    for (size_t i = 1; i < pair.size(); ++i) EXPECT_NE(pair[i], pair[i - 1]);
    EXPECT_EQ(std::set<int>(one.begin(), one.end()), std::set<int>{0});
    for (int last = 0; last < 3; ++last)
        for (int i = 0; i < 50; ++i) {
            int p = Audio::RandomIndexWithoutRepeat(3, last);
            EXPECT_TRUE(p >= 0 && p < 3 && p != last);
        }
}

TEST_F(AudioComponent, SkippedSoundsArePickedAgainAvoidingThePick) {
    audio->InterfaceVolume(1);
    std::vector<std::string> asked;
    audio->SkipSound = [&](const std::string& path) {
        asked.push_back(path);
        return path == "Stars/b";
    };
    std::set<int> played;
    for (int i = 0; i < 60; ++i) {
        audio->PlayOneOfCategory("Stars");
        played.insert(audio->lastIndices.at("Stars"));
    }
    EXPECT_EQ(asked.size(), 60u);
    EXPECT_EQ(played.count(1), 0u);
    EXPECT_EQ(played, (std::set<int>{0, 2}));
}

TEST_F(AudioComponent, OneShotsPlayAtAFixedLoudnessAndInterfaceVolumeZeroSilencesThem) {
    audio->InterfaceVolume(0.5f);
    audio->PlayClick();
    ASSERT_EQ(audio->interfaceSource()->oneShots().size(), 1u);
    EXPECT_FLOAT_EQ(audio->interfaceSource()->oneShots()[0].volumeScale * audio->InterfaceVolume(), 0.15f);
    audio->IsSoundsOn = [] { return false; };
    audio->PlayClick();
    audio->IsSoundsOn = nullptr;
    audio->InterfaceVolume(0);
    audio->PlayClick();
    EXPECT_EQ(audio->interfaceSource()->oneShots().size(), 1u);
    Frames(2);
    EXPECT_TRUE(audio->interfaceSource()->oneShots().empty());
}

TEST_F(AudioComponent, VolumeLimits) {
    audio->MaxVolume(0.5f);
    audio->Volume(2);
    EXPECT_FLOAT_EQ(audio->Volume(), 0.5f);
    audio->MaxVolume(-1);
    EXPECT_EQ(audio->MaxVolume(), 0.0f);
}

TEST_F(AudioComponent, MusicStartsAfterTheGapAndFollowsTrackAfterTrack) {
    Frames(1);
    EXPECT_FALSE(audio->backgroundSource()->isPlaying());
    Frames(1); // the gap of 0.2 s is reached: the track loads
    EXPECT_TRUE(audio->musicIsLoading);
    Frames(2);
    ASSERT_TRUE(audio->backgroundSource()->isPlaying());
    std::string first = audio->backgroundSource()->clip->name;
    Frames(10); // the 1 s track ends
    EXPECT_FALSE(audio->backgroundSource()->isPlaying());
    Frames(4);
    ASSERT_TRUE(audio->backgroundSource()->isPlaying());
    EXPECT_NE(audio->backgroundSource()->clip->name, first);
}

TEST_F(AudioComponent, SwitchingMusicOffFadesOutThenStopsAndOnStartsAgain) {
    bool on = true;
    audio->IsMusicOn = [&] { return on; };
    Frames(4);
    ASSERT_TRUE(audio->backgroundSource()->isPlaying());
    audio->backgroundSource()->loop = true;
    on = false;
    Frames(1);
    EXPECT_TRUE(audio->FadeRunning());
    Frames(5);
    EXPECT_LT(audio->Volume(), 1.0f);
    EXPECT_TRUE(audio->backgroundSource()->isPlaying());
    Frames(6);
    EXPECT_FALSE(audio->backgroundSource()->isPlaying());
    EXPECT_FALSE(audio->FadeRunning());
    EXPECT_FLOAT_EQ(audio->Volume(), 1.0f);
    on = true;
    Frames(1);
    EXPECT_FALSE(audio->musicIsLoading);
    Frames(1);
    EXPECT_TRUE(audio->musicIsLoading);
}

TEST_F(AudioComponent, PauseSilencesAndResumeFadesInAfterTwoSeconds) {
    Frames(4);
    audio->OnApplicationPause(true);
    EXPECT_TRUE(Engine::AudioListener::pause());
    EXPECT_EQ(audio->Volume(), 0.0f);
    audio->OnApplicationPause(false);
    Frames(19);
    EXPECT_TRUE(Engine::AudioListener::pause());
    EXPECT_EQ(audio->Volume(), 0.0f);
    Frames(2);
    EXPECT_FALSE(Engine::AudioListener::pause());
    Frames(5);
    float mid = audio->Volume();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    Frames(7);
    EXPECT_FLOAT_EQ(audio->Volume(), 1.0f);
}
