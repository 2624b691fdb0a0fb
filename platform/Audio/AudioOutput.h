#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// The sound device. The desktop host opens it (SDL2); headless nothing opens
// it and sources only keep time, which is the null back end.
class AudioOutput {
public:
    // False (with a log line) when there is no audio device.
    static bool Open();
    static void Close();
    static bool IsOpen();

    // Sources hand their playing clips to the mixer by voice id.
    static uint64_t Start(std::shared_ptr<AudioClip> clip, float volume, bool loop);
    static void SetVolume(uint64_t voice, float volume);
    static void SetPaused(uint64_t voice, bool paused);
    static void Stop(uint64_t voice);
    static int VoiceCount();
};

} // namespace Engine
