/*
 * Answers whether an installed app takes a link and passes links on to a replaceable opener. Both
 * the catalogue pointer and the opener live in one process-wide state, and without a catalogue no
 * link counts as openable.
 */
#include "common/Services/Apps/OpenURLManager.h"

#include "common/Services/Apps/AppIds.h"
#include "platform/Core/Debug.h"
#include "platform/Http/HttpUrl.h"

namespace Morvane::Apps {
namespace {

struct State {
    const AppIds* catalogue = nullptr;
    std::function<void(const std::string&)> opener;
};

State& S() {
    static State s;
    return s;
}

} // namespace

bool OpenURLManager::CanOpenURL(const std::string& url) {
    auto end = url.find("://");
    if (end == std::string::npos || !S().catalogue) return false;
    try {
        auto app = S().catalogue->AppByURLScheme(url.substr(0, end));
        return app && app->IsInstalled();
    } catch (const std::exception& e) {
        Engine::Debug::Log(std::string("OpenURLScript.__CanOpenURL: ") + e.what());
        return false;
    }
}

void OpenURLManager::OpenURL(const std::string& url, bool) {
    if (S().opener) S().opener(url);
    else Engine::Debug::Log("OpenURLManager.OpenURL: " + Engine::HttpUrl::WithoutQuery(url));
}

// The pointer is not owned: set it back to null before the catalogue is destroyed, or CanOpenURL
// would read freed memory.
void OpenURLManager::SetCatalogue(const AppIds* catalogue) { S().catalogue = catalogue; }

void OpenURLManager::SetOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

void OpenURLManager::ResetForTests() { S() = State{}; }

} // namespace Morvane::Apps
