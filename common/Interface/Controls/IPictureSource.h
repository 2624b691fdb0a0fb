#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine

namespace Morvane::Interface {

// What a picture control asks of the content feeds' picture source: textures
// by media id (answered later, on the main thread), the placeholder and the
// image materials.
class IPictureSource {
public:
    using TextureHandler = std::function<void(const std::string& mediaId, std::shared_ptr<Engine::Texture2D>)>;
    virtual ~IPictureSource() = default;
    virtual void GetTextureByMediaId(const std::string& mediaId, bool thumb, TextureHandler handler) = 0;
    // The source knows the media and has at least one size of it.
    virtual bool HasMediaSizes(const std::string& mediaId) = 0;
    virtual std::shared_ptr<Engine::Material> DummyMaterial(bool isThumb) = 0;
    virtual std::string DummyPath(bool isThumb) = 0;
    virtual std::shared_ptr<Engine::Material> ImageMaterial() = 0;
};

} // namespace Morvane::Interface
