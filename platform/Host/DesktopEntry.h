#pragma once
#include <string>
#include <vector>

namespace Engine {

// The desktop's menu entry of the app, which also makes it the handler of the
// app's link scheme: $XDG_DATA_HOME/applications/<id>.desktop (default
// ~/.local/share/applications), then `xdg-mime default` for the scheme. Only
// on request: it changes the user's desktop. Programs run without a shell.
class DesktopEntry {
public:
    struct Action {
        std::string id;   // also the value given to --shortcut
        std::string name; // shown in the desktop's menu
    };
    struct Options {
        std::string fileName = "noctilo.desktop";
        std::string name = "Noctilo";
        std::string binary; // absolute path of the program
        std::string scheme = "noctilo2";
        std::vector<Action> actions;
    };

    // The folder the entry goes into; empty when no home can be found.
    static std::string ApplicationsFolder();
    // The entry's text, or empty (with a log line) when the binary cannot be
    // written into an Exec line safely.
    static std::string Text(const Options& options);
    // Writes the entry and names it the scheme's handler; false with a log line
    // when either step fails.
    static bool Register(const Options& options);
    // Removes the entry and the scheme's association with it.
    static bool Unregister(const Options& options);
    // Runs a program found on PATH with its arguments and waits for it;
    // its exit status, or -1 when it could not start.
    static int RunAndWait(const std::vector<std::string>& argv);
    // Quotes one Exec argument as the desktop-entry rules ask.
    static std::string QuoteExecArgument(const std::string& argument);
};

} // namespace Engine
