/*
 * Turns the bytes of a WAV or Ogg Vorbis file into an AudioClip of interleaved 16-bit samples.
 * Decode tries the WAV reader first and then Ogg, choosing by the leading bytes and not by a file
 * extension. Load and LoadAsync go through Resources, so both first make sure the loader for the
 * two extensions is registered, and that loader ends in Decode as well. Input that cannot be
 * decoded gives a null clip.
 */
#include "platform/Audio/AudioClip.h"

#include <cstring>
#include <mutex>

#include "platform/Resources/Resources.h"

extern "C" int stb_vorbis_decode_memory(const unsigned char* mem, int len, int* channels, int* sample_rate,
                                        short** output);

namespace Engine {
namespace {

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Walks the chunks after the 12-byte header and returns at the first data chunk. A usable fmt
// chunk has to come before it: format is still 0 otherwise, and the data is refused.
std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& b, std::string name) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    int channels = 0, rate = 0, bits = 0, format = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = U32(&b[at + 4]);
        const uint8_t* body = &b[at + 8];
        size_t available = b.size() - (at + 8);
        // A chunk may claim more bytes than the file holds; clamping keeps the reads inside the
        // buffer and still yields the samples of a cut-off file.
        if (size > available) size = static_cast<uint32_t>(available);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            format = U16(body);
            channels = U16(body + 2);
            rate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (format != 1 || channels <= 0 || rate <= 0 || (bits != 16 && bits != 8)) return nullptr;
            auto clip = std::make_shared<AudioClip>();
            clip->name = std::move(name);
            clip->channels = channels;
            clip->frequency = rate;
            if (bits == 16) {
                clip->samples.resize(size / 2);
                for (size_t i = 0; i < clip->samples.size(); ++i)
                    clip->samples[i] = static_cast<int16_t>(U16(body + 2 * i));
            } else {
                clip->samples.resize(size);
                // 8-bit samples are unsigned around 128: 128 becomes 0, 255 becomes 32512 and 0
                // becomes -32768.
                for (size_t i = 0; i < size; ++i) clip->samples[i] = static_cast<int16_t>((int(body[i]) - 128) << 8);
            }
            return clip;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves the position by 14, not 13.
        at += 8 + size + (size & 1);
    }
    return nullptr;
}

void EnsureLoader() {
    static std::once_flag once;
    std::call_once(once, [] {
        Resources::RegisterLoader<AudioClip>({"wav", "ogg"}, [](const ResourceEntry& e) -> std::shared_ptr<AudioClip> {
            auto bytes = Resources::LoadBytes(e.relativePath);
            std::vector<uint8_t> data;
            if (bytes) data = std::move(*bytes);
            else {
                // Entries that LoadBytes does not deliver are read from their absolute path.
                FILE* f = std::fopen(e.absolutePath.c_str(), "rb");
                if (!f) return nullptr;
                uint8_t buf[65536];
                size_t n;
                while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
                std::fclose(f);
            }
            return AudioClip::Decode(data, e.name());
        });
    });
}

} // namespace

float AudioClip::length() const {
    if (channels <= 0 || frequency <= 0) return 0;
    // The integer division counts whole frames only: 5 stereo samples make 2 frames.
    return static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, std::string name) {
    if (auto wav = DecodeWav(bytes, name)) return wav;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        int channels = 0, rate = 0;
        short* out = nullptr;
        int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
        if (frames <= 0 || !out) return nullptr;
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::move(name);
        clip->channels = channels;
        clip->frequency = rate;
        // The decoder counts frames per channel, so 100 stereo frames are 200 samples. They are
        // copied because the decoder's buffer has to be freed here.
        clip->samples.assign(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels));
        std::free(out);
        return clip;
    }
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = 1;
    clip->frequency = frequency;
    clip->samples.assign(static_cast<size_t>(seconds * static_cast<float>(frequency)), 0);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    EnsureLoader();
    return Resources::Load<AudioClip>(path);
}

std::shared_ptr<ResourceRequest> AudioClip::LoadAsync(std::string_view path) {
    EnsureLoader();
    return Resources::LoadAsync<AudioClip>(path);
}

} // namespace Engine
