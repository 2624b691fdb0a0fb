#pragma once
#include <atomic>
#include <cstdint>
#include <string>

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

// What every texture has: size, sampling state, a name, and a version that
// changes whenever the GPU copy must be refreshed.
class Texture {
public:
    Texture() : instanceID_(NextId()) {}
    Texture(const Texture& o)
        : name(o.name), filterMode(o.filterMode), anisoLevel(o.anisoLevel), wrapModeU(o.wrapModeU),
          wrapModeV(o.wrapModeV), width_(o.width_), height_(o.height_), instanceID_(NextId()) {}
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    virtual int mipmapCount() const { return 1; }
    TextureWrapMode wrapMode() const { return wrapModeU; }
    void SetWrapMode(TextureWrapMode m) { wrapModeU = wrapModeV = m; }
    int GetInstanceID() const { return instanceID_; }
    uint64_t version() const { return version_; }
    // How often a draw has read the texture; a producer can stop refreshing a
    // picture nobody reads.
    uint64_t sampledCount() const { return sampled_; }
    void MarkSampled() { ++sampled_; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
    TextureWrapMode wrapModeU = TextureWrapMode::Repeat;
    TextureWrapMode wrapModeV = TextureWrapMode::Repeat;
    // Sampled from its first level alone, the others kept: set by the one drawing it
    // while the view magnifies it everywhere, where the filter takes that level
    // anyway, so a software rasteriser works out no level a pixel. Not copied.
    bool firstLevelOnly = false;
    int hideFlags = 0;

protected:
    void Touch() { ++version_; }
    int width_ = 0;
    int height_ = 0;

private:
    static int NextId() {
        static std::atomic<int> next{1};
        return next++;
    }
    int instanceID_;
    uint64_t version_ = 0;
    uint64_t sampled_ = 0;
};

} // namespace Engine
