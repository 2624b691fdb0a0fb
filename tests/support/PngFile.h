#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Rendering/Texture2D.h"

#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

// Writes pixels read back from a render target (bottom row first) to a PNG, to look at.
inline void WritePng(const std::string& path, const std::vector<Engine::Color32>& pixels, int width, int height) {
    Engine::Texture2D picture(width, height, Engine::TextureFormat::RGBA32, false);
    picture.SetPixels32(pixels);
    const auto bytes = picture.EncodeToPNG();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

} // namespace TestSupport
