#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Morvane {

// Clips from outside the packaged resources, by file name. Asset bundles are
// not packaged on this platform, so the external source is a clip lookup.
using ExternalClipSource = std::function<std::shared_ptr<Engine::AudioClip>(const std::string& fileName)>;

class IAudio {
public:
    virtual ~IAudio() = default;
    std::function<bool()> IsSoundsOn;
    std::function<bool()> IsMusicOn;
    std::function<float()> CustomVolume;
    std::function<std::string()> GetExternalCatalog;
    std::function<ExternalClipSource()> GetExternalAssetBundle;
    std::function<bool(const std::string&)> SkipSound;

    virtual float Volume() const = 0;
    virtual void Volume(float value) = 0;
    virtual float InterfaceVolume() const = 0;
    virtual void InterfaceVolume(float value) = 0;
    std::string BackgroundMusicName = "Background";
    virtual void SetExternalAudio() = 0;
    virtual void PlayOneOfCategory(const std::string& category) = 0;
    virtual void PlayOneMusicOfCategory(const std::string& category) = 0;
    virtual void PlayClick() = 0;
    virtual void StopMusic() = 0;
    virtual void StopSound() = 0;
};

} // namespace Morvane
