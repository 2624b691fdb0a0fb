/*
 * Turns a desktop start into one line of text for the running app, and turns a received line back
 * into a request. Lines that arrive before DeliverAtStart are parked behind a lock and then
 * replayed through OnHandedOver, so early and late lines take the same route. From there a link
 * goes to the open-URL manager through the Dispatcher, and a shortcut goes to ExternalActivity as
 * JSON.
 */
#include "app/Launch/DesktopLaunch.h"

#include <mutex>
#include <vector>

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

// Lines that came before the start scene made the main-thread queue wait here.
struct Pending {
    std::mutex lock;
    bool ready = false;
    std::vector<std::string> lines;
};
Pending& Early() {
    static Pending pending;
    return pending;
}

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
    // The link wins when both are set; the shortcut is then left out of the line.
    if (!request.link.empty()) return "link " + request.link;
    if (!request.shortcut.empty()) return "shortcut " + request.shortcut;
    return "raise";
}

std::optional<DesktopLaunch::Request> DesktopLaunch::ParseHandOverLine(const std::string& line) {
    if (line == "raise") return Request{};
    // The length check refuses a bare "link " with nothing after it; "link a" has six characters
    // and yields "a".
    if (line.rfind("link ", 0) == 0 && line.size() > 5) return Request{line.substr(5), {}};
    if (line.rfind("shortcut ", 0) == 0 && IsShortcutName(line.substr(9))) return Request{{}, line.substr(9)};
    return std::nullopt;
}

void DesktopLaunch::SetStartLink(const std::string& link) {
    if (!link.empty()) Engine::Android::StandInSettings::SetLaunchData(link);
}

void DesktopLaunch::DeliverAtStart(const Request& request) {
    // The activity bridge must exist for a shortcut to have somewhere to go.
    ExternalActivity::Instance();
    // Only the shortcut is raised here; request.link travels through SetStartLink instead.
    if (!request.shortcut.empty()) RaiseShortcut(request.shortcut);
    std::vector<std::string> early;
    {
        // Setting the flag and taking the list under one lock means a concurrent line is either in
        // the list or sees ready as true, so none is stranded. The replay waits until the lock is
        // released because OnHandedOver locks the same non-recursive mutex.
        std::lock_guard guard(Early().lock);
        Early().ready = true;
        early.swap(Early().lines);
    }
    for (const auto& line : early) OnHandedOver(line);
}

void DesktopLaunch::OnHandedOver(const std::string& line) {
    auto request = ParseHandOverLine(line);
    if (!request) {
        Engine::Debug::LogWarning("DesktopLaunch.OnHandedOver: ignored a line of unknown form");
        return;
    }
    // Straight away: a minimised window runs no frames, so the queue would wait.
    Engine::WindowHost::RequestRaise();
    {
        std::lock_guard guard(Early().lock);
        if (!Early().ready) {
            // The raw line is kept, so the replay parses it and asks for the raise once more.
            Early().lines.push_back(line);
            return;
        }
    }
    if (!request->link.empty()) {
        Dispatcher::Add([link = request->link] {
            if (auto* manager = OpenURLManager::Instance()) manager->OnOpenedNativeByURL(link);
        });
    }
    if (!request->shortcut.empty()) RaiseShortcut(request->shortcut);
}

void DesktopLaunch::ResetForTests() {
    std::lock_guard guard(Early().lock);
    Early().ready = false;
    Early().lines.clear();
}

Engine::DesktopEntry::Options DesktopLaunch::EntryOptions(const std::string& binary) {
    Engine::DesktopEntry::Options o;
    o.binary = binary;
    o.name = Engine::Application::productName().empty() ? "Noctilo" : Engine::Application::productName();
    // The first string of each pair must be in kShortcuts, or IsShortcutName refuses it.
    o.actions = {{"openvuvoved", "Vuv Oved"}, {"opensearch", "Search"}, {"openstarspotter", "Star Spotter"}};
    return o;
}

} // namespace Morvane::Noctilo
