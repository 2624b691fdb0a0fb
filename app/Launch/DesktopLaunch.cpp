#include "app/Launch/DesktopLaunch.h"

#include <nlohmann/json.hpp>

#include "common/Network/LogRedaction.h"
#include "common/OpenURLManager.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/ExternalActivity.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Host/WindowHost.h"

namespace Morvane::Noctilo {
namespace {

constexpr const char* kShortcuts[] = {"openvuvoved", "opensearch", "openstarspotter"};

void RaiseShortcut(const std::string& name) {
    nlohmann::json info = {{"type", DesktopLaunch::ShortcutId(name)}};
    ExternalActivity::OnShortcutHandler(info.dump());
}

} // namespace

bool DesktopLaunch::IsShortcutName(const std::string& name) {
    for (const char* s : kShortcuts)
        if (name == s) return true;
    return false;
}

std::string DesktopLaunch::ShortcutId(const std::string& name) {
    return Engine::Application::identifier() + "." + name;
}

std::string DesktopLaunch::HandOverLine(const Request& request) {
    if (!request.link.empty()) return "link " + request.link;
    if (!request.shortcut.empty()) return "shortcut " + request.shortcut;
    return "raise";
}

std::optional<DesktopLaunch::Request> DesktopLaunch::ParseHandOverLine(const std::string& line) {
    if (line == "raise") return Request{};
    if (line.rfind("link ", 0) == 0 && line.size() > 5) return Request{line.substr(5), {}};
    if (line.rfind("shortcut ", 0) == 0 && IsShortcutName(line.substr(9))) return Request{{}, line.substr(9)};
    return std::nullopt;
}

void DesktopLaunch::DeliverAtStart(const Request& request) {
    if (!request.link.empty()) Engine::Android::StandInSettings::SetLaunchData(request.link);
    if (!request.shortcut.empty()) {
        // The activity bridge must exist for the shortcut to have somewhere to go.
        ExternalActivity::Instance();
        RaiseShortcut(request.shortcut);
    }
}

void DesktopLaunch::OnHandedOver(const std::string& line) {
    auto request = ParseHandOverLine(line);
    if (!request) {
        Engine::Debug::LogWarning("DesktopLaunch.OnHandedOver: ignored a line of unknown form");
        return;
    }
    // Straight away: a minimised window runs no frames, so the queue would wait.
    Engine::WindowHost::RequestRaise();
    if (!request->link.empty()) {
        Dispatcher::Add([link = request->link] {
            if (auto* manager = OpenURLManager::Instance()) manager->OnOpenedNativeByURL(link);
        });
    }
    if (!request->shortcut.empty()) RaiseShortcut(request->shortcut);
}

Engine::DesktopEntry::Options DesktopLaunch::EntryOptions(const std::string& binary) {
    Engine::DesktopEntry::Options o;
    o.binary = binary;
    o.name = Engine::Application::productName().empty() ? "Noctilo" : Engine::Application::productName();
    o.actions = {{"openvuvoved", "Vuv Oved"}, {"opensearch", "Search"}, {"openstarspotter", "Star Spotter"}};
    return o;
}

} // namespace Morvane::Noctilo
