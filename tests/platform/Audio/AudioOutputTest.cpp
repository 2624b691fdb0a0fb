/*
 * Tests clip decoding from WAV bytes and the life of voices in the audio mixer. A voice joins the
 * mixer when a source plays, and leaves when it is stopped or its clip runs out. The output must
 * be open before a source plays, and it is closed at the end.
 */
#include "platform/Audio/AudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Audio/AudioClip.h"
#include "platform/Audio/AudioSource.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"

using namespace Engine;

TEST(AudioClipDecoding, WavHeadersAndLength) {
    // Numbers are little-endian: 0x40, 0x1F is 0x1F40 = 8000 Hz. The 8 data bytes are four 16-bit
    // samples, or two stereo frames, hence a length of 2 / 8000 s. The RIFF size and byte rate are
    // zero, and decoding must not depend on them.
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0,    0,    'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0,
                                0,   0,   1,   0,   2, 0, 0x40, 0x1F, 0,   0,   0,   0,   0,   0,   4,   0,   16, 0,
                                'd', 'a', 't', 'a', 8, 0, 0,    0,    1,   0,   2,   0,   3,   0,   4,   0};
    auto clip = AudioClip::Decode(wav, "w");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000);
    EXPECT_EQ(AudioClip::Decode({'n', 'o', 'p', 'e'}, "x"), nullptr);
}

TEST(AudioOutputDevice, SourcesFeedTheMixerAndFinishedVoicesLeaveIt) {
    // SDL reads this when audio starts, so it must come before Open. The dummy driver needs no
    // sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioOutput::Open());
    HeadlessPlayer player;
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    // Thirty seconds is far longer than the test needs, so the voice can leave through Stop and
    // not by ending.
    source->clip = AudioClip::Silence("long", 30);
    source->Play();
    EXPECT_EQ(AudioOutput::VoiceCount(), 1);
    source->Stop();
    EXPECT_EQ(AudioOutput::VoiceCount(), 0);
    source->PlayOneShot(AudioClip::Silence("blip", 0.02f), 0.5f);
    // Nothing here stops the short clip, so its end has to be waited for. The deadline turns a
    // voice that never leaves into a failure instead of a hang.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (AudioOutput::VoiceCount() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(AudioOutput::VoiceCount(), 0);
    AudioOutput::Close();
    EXPECT_FALSE(AudioOutput::IsOpen());
}
