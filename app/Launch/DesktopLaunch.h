#pragma once
#include <optional>
#include <string>

#include "platform/Host/DesktopEntry.h"

namespace Morvane::Noctilo {

// How a start from the desktop reaches the app: the link given on the command
// line becomes the launching intent's data, read by the open-URL manager; a
// --shortcut name becomes a home-screen shortcut activation; and a later start
// hands either to the running app as one line over its socket.
class DesktopLaunch {
public:
    // What one start asks for; both empty means "just come to the front".
    struct Request {
        std::string link;
        std::string shortcut; // "openvuvoved", "opensearch" or "openstarspotter"
    };

    static bool IsShortcutName(const std::string& name);
    // "<application identifier>.<name>", as the shortcut initializer expects.
    static std::string ShortcutId(const std::string& name);

    // The line a later start sends: "link <url>", "shortcut <name>" or "raise".
    static std::string HandOverLine(const Request& request);
    // The request in a received line; none for a line of another form.
    static std::optional<Request> ParseHandOverLine(const std::string& line);

    // Before the start scene loads: the start link waits as intent data, read
    // once by the open-URL manager, which the registry may make while the
    // scene loads.
    static void SetStartLink(const std::string& link);
    // At start, once the start scene exists: the shortcut is raised as the
    // system would, and lines handed over before this moment go on.
    static void DeliverAtStart(const Request& request);
    // A line from a later start, on the listener's thread: raises the window
    // and brings the link or shortcut to the main thread (held until
    // DeliverAtStart while the main-thread queue does not exist yet).
    static void OnHandedOver(const std::string& line);

    // Back to "the start scene is not there yet"; for tests.
    static void ResetForTests();

    // The desktop entry for this program, with the three shortcuts as actions.
    static Engine::DesktopEntry::Options EntryOptions(const std::string& binary);
};

} // namespace Morvane::Noctilo
