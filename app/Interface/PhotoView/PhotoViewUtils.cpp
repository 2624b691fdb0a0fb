/*
 * Stateless helpers for manual camera scales and photo thumbnails: they turn a camera's ranges
 * into lists of ISO and exposure steps, find the entry nearest a value, format entries as text,
 * load an image file and work out a centred crop. The list formatters keep the order of their
 * input, so an index found by FindIndexForNearest fits both the values and their texts. Image
 * bytes are read on a pool thread, while decoding and the completion go through the Dispatcher.
 */
#include "app/Interface/PhotoView/PhotoViewUtils.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/Interface/PhotoView/LastPhotoButtonSprite.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/ThreadPool.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Noctilo {
namespace {
constexpr int kLastDoubledDenominator = 10000;
// Adding a half and cutting the fraction rounds to nearest for values of zero or more: 2.5 gives
// 3.
std::string Rounded(float v) { return std::to_string(static_cast<int>(v + 0.5f)); }
} // namespace

std::vector<float> PhotoViewUtils::ChooseIsoValues(const FloatRange& range) {
    std::vector<float> out;
    // The two lowest steps are offered whatever the top of the range.
    if (range.Low() <= 25) out.push_back(25);
    if (range.Low() <= 50) out.push_back(50);
    // Steps are round hundreds, and the top of the range is not added as an entry of its own:
    // 50..450 gives 50, 100, 200, 300, 400.
    for (float iso = 100; iso <= range.High(); iso += 100)
        if (iso >= range.Low()) out.push_back(iso);
    return out;
}

std::vector<float> PhotoViewUtils::ChooseExposureValues(const FloatRange& seconds) {
    std::vector<float> out;
    const float low = seconds.Low(), high = seconds.High();
    // The finite test must precede the cast, as converting infinity or NaN to int is undefined. A
    // top of 3.7 is cut to 3 and gives 3, 2, 1.
    if (std::isfinite(high) && high >= 1)
        for (int s = static_cast<int>(high); s >= 1; --s) out.push_back(static_cast<float>(s));
    // Values shrink as d grows, so one that is too long is skipped and the first that is too short
    // ends the loop. For 0.001..0.3, 1/2 and 1/3 are skipped and 1/4 to 1/9 are kept.
    for (int d = 2; d <= 9; ++d) {
        float v = 1.0f / static_cast<float>(d);
        if (v > high) continue;
        if (v < low) break;
        out.push_back(v);
    }
    // Doubling continues the same falling order from 1/10 to 1/5120, since 10240 passes the limit.
    // With a low end of 0.001 the last one kept is 1/640.
    for (int d = 10; d <= kLastDoubledDenominator; d *= 2) {
        float v = 1.0f / static_cast<float>(d);
        if (v > high) continue;
        if (v < low) break;
        out.push_back(v);
    }
    return out;
}

std::optional<int> PhotoViewUtils::FindIndexForNearest(float x, const std::vector<float>& values) {
    std::optional<int> best;
    float bestDifference = std::numeric_limits<float>::max();
    for (size_t i = 0; i < values.size(); ++i) {
        float d = std::abs(values[i] - x);
        // For 150 against 100 and 200 both differences are 50, and the strict comparison keeps
        // index 0. A NaN difference fails it too, which leaves the result empty.
        if (d < bestDifference) {
            bestDifference = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::string PhotoViewUtils::FormatIso(float iso) { return Rounded(iso); }

std::vector<std::string> PhotoViewUtils::FormatIso(const std::vector<float>& values) {
    std::vector<std::string> out;
    for (float v : values) out.push_back(FormatIso(v));
    return out;
}

std::string PhotoViewUtils::FormatExposure(float seconds) {
    // Written as a negated test so that NaN also gives the empty text; it also keeps zero out of
    // the division below.
    if (!(seconds > std::numeric_limits<float>::denorm_min())) return "";
    if (seconds >= 1) return Rounded(seconds);
    return "1/" + Rounded(1.0f / seconds);
}

std::vector<std::string> PhotoViewUtils::FormatExposure(const std::vector<float>& values) {
    std::vector<std::string> out;
    for (float v : values) out.push_back(FormatExposure(v));
    return out;
}

std::string PhotoViewUtils::FormatExposureWithSeconds(float seconds) {
    return FormatExposure(seconds) + Localization::Localize("ssecond");
}

void PhotoViewUtils::LoadImageAsync(const std::string& path,
                                    std::function<void(std::shared_ptr<Engine::Texture2D>)> completion) {
    // The null answer is posted like the others, so callers get it by one route.
    if (path.empty()) {
        if (completion) Dispatcher::Add([completion] { completion(nullptr); });
        return;
    }
    ThreadPool::QueueUserWorkItem([path, completion] {
        // The shared pointer lets the lambda be copied without copying the file's bytes.
        auto bytes = std::make_shared<std::optional<std::vector<uint8_t>>>(Utils::ReadAllBytesSafe(path));
        Dispatcher::Add([bytes, completion] {
            if (!completion) return;
            // A failed read and a failed decode both end in a null texture, so the completion has
            // one failure case to test.
            if (!*bytes) {
                completion(nullptr);
                return;
            }
            auto texture = std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGB24, false);
            if (!texture->LoadImage(**bytes)) {
                completion(nullptr);
                return;
            }
            texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
            completion(texture);
        });
    });
}

std::string PhotoViewUtils::SizeText(Engine::Vector2 size) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", size.x, size.y);
    return text;
}

bool PhotoViewUtils::ApplyAspectFill(Engine::Vector2 spriteSize, Engine::Vector2 textureSize,
                                     Engine::Vector2& visibleAreaSize, float& width, float& height, float& left,
                                     float& top) {
    const float ws = spriteSize.x, hs = spriteSize.y, wt = textureSize.x, ht = textureSize.y;
    if (ws == 0 || hs == 0 || wt == 0 || ht == 0) {
        Engine::Debug::LogError("ApplyAspectFill: Zero size dimension: sprite size" + SizeText(spriteSize) +
                                " tex size" + SizeText(textureSize));
        return false;
    }
    // Compares the aspects ws/hs and wt/ht by cross-multiplying. A 100x100 sprite with a 400x300
    // texture takes the else branch: width 300, height 300, left 50, top 0. A 200x100 sprite keeps
    // the full width of 400 and gets height 200, top 50.
    if (ws * ht > hs * wt) {
        width = wt;
        height = hs * wt / ws;
    } else {
        width = ws * ht / hs;
        height = ht;
    }
    left = (wt - width) / 2;
    top = (ht - height) / 2;
    // This is the size of the whole texture, not of the crop; the other outputs are measured in
    // the same units.
    visibleAreaSize = textureSize;
    return true;
}

void PhotoViewUtils::ApplyAspectFill(Interface::Sprite* sprite, Engine::Vector2 spriteSize,
                                     Engine::Vector2 textureSize) {
    if (!sprite) return;
    ApplyAspectFill(spriteSize, textureSize, sprite->uv_size, sprite->uv_width, sprite->uv_height, sprite->uv_left,
                    sprite->uv_top);
    sprite->UpdateMesh();
}

void PhotoViewUtils::ApplyAspectFillForTexture2(LastPhotoButtonSprite* sprite, Engine::Vector2 spriteSize,
                                                Engine::Vector2 textureSize) {
    if (!sprite) return;
    ApplyAspectFill(spriteSize, textureSize, sprite->uv2_size, sprite->uv2_width, sprite->uv2_height, sprite->uv2_left,
                    sprite->uv2_top);
    sprite->UpdateMesh();
}

} // namespace Morvane::Noctilo
