#pragma once
#include <functional>
#include <string>

namespace Engine::Sdk {

// The social-network SDK of this platform: its app events go as JSON lines
// to "social.jsonl" in the persistent data folder. Main thread.
class SocialSdk {
public:
    static bool IsInitialized();
    // Initializes and then runs the completion.
    static void Init(std::function<void()> completion);
    static void ActivateApp();
    static void SetAdvertiserTrackingEnabled(bool enabled);

    static std::string filePath();
    // "" goes back to the data folder.
    static void SetFilePath(std::string path);
    static void ResetForTests();
};

} // namespace Engine::Sdk
