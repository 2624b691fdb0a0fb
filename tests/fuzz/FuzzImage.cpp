// PNG and JPEG through the texture loader.
#include "FuzzSupport.h"

#include "platform/Rendering/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    // Small enough that a run does not spend its time on memset.
    static bool capped = [] {
        Engine::Texture2D::SetMaxImagePixels(1 << 20);
        return true;
    }();
    (void)capped;
    Engine::Texture2D texture(2, 2, Engine::TextureFormat::RGBA32, true);
    bool ok = texture.LoadImage(std::vector<uint8_t>(data, data + size));
    if (!ok && (texture.width() != 8 || texture.height() != 8)) __builtin_trap();
    if (ok) (void)texture.GetPixel(texture.width() - 1, texture.height() - 1);
    return 0;
}
