#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources/ResourceRequest.h"

namespace Engine {

// Decoded sound: interleaved 16-bit samples. Packaged as WAV (PCM) or Ogg Vorbis.
class AudioClip {
public:
    std::string name;
    int channels = 0;
    int frequency = 0;
    std::vector<int16_t> samples;

    float length() const;

    // From the bytes of a WAV or Ogg file; none when they are neither.
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string name);
    // Silence of the given length, for tests and placeholders.
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int frequency = 8000);

    // Packaged clips ("Sounds/Buttons/click"), through the resources.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
};

} // namespace Engine
