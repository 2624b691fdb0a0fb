#pragma once
#include <optional>
#include <string>

namespace Morvane {

// Tells the app-indexing plug-in that the user began or ended an action on content.
class AppIndexing {
public:
    enum class Action : int {
        ACTIVATE_ACTION = 0,
        ADD_ACTION = 1,
        BOOKMARK_ACTION = 2,
        COMMENT_ACTION = 3,
        LIKE_ACTION = 4,
        LISTEN_ACTION = 5,
        SEND_ACTION = 6,
        SHARE_ACTION = 7,
        VIEW_ACTION = 8,
        WATCH_ACTION = 9,
    };
    static const char* ActionName(Action action);
    // A missing title goes to the plug-in as null.
    static void BeginAction(Action action, const std::optional<std::string>& title, const std::string& url);
    static void EndAction(Action action, const std::optional<std::string>& title, const std::string& url);
};

} // namespace Morvane
