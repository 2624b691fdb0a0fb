#pragma once
#include <string>

#include "common/Initializer/Scene/RunApplication.h"

namespace Morvane::Initializer {
class ShortcutInitializer;
}

namespace Morvane::Noctilo {

// The app's runner: waits for the expansion files and lets the "open Vuv
// Oved" home-screen shortcut start the app straight in that scene.
class NXRunApplication : public RunApplication {
public:
    static constexpr const char* kShortcutSuffix = "openvuvoved";
    static constexpr const char* kShortcutScene = "VuvOved";
    // The first-run flag of the sky scene's settings (stored as 1/0).
    static constexpr const char* kFirstRunKey = "ShowTutorialRED";

    void Init() override;
    bool IsReady() const override;
    float MinLoadingTime() const override;
    Engine::Routine LoadScene(std::string name) override;
    void OnShortcutReceived(const std::string& type);
    void OnDestroy() override;

    static void RegisterComponentType();

private:
    void Unsubscribe();
    Initializer::ShortcutInitializer* _shortcut = nullptr;
    int subscription_ = 0;
};

} // namespace Morvane::Noctilo
