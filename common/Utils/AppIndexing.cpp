/*
 * Turns an action, an optional title and a URL into one call on the Java indexing plug-in.
 * BeginAction and EndAction differ only in the Java method name they pass to Report, and no state
 * is kept between them, so pairing them is up to the caller.
 */
#include "common/Utils/AppIndexing.h"

#include "platform/Android/AndroidJavaObject.h"

namespace Morvane {

using Engine::Android::AndroidJavaObject;
using Engine::Android::JavaValue;

// The enum value is the index into the table, so both must keep the same order: 8 gives
// VIEW_ACTION. A value cast from outside 0..9 gives an empty string instead of reading past the
// table.
const char* AppIndexing::ActionName(Action a) {
    static const char* names[] = {"ACTIVATE_ACTION", "ADD_ACTION",    "BOOKMARK_ACTION", "COMMENT_ACTION",
                                  "LIKE_ACTION",     "LISTEN_ACTION", "SEND_ACTION",     "SHARE_ACTION",
                                  "VIEW_ACTION",     "WATCH_ACTION"};
    int i = static_cast<int>(a);
    return i >= 0 && i < 10 ? names[i] : "";
}

namespace {
void Report(const char* method, AppIndexing::Action a, const std::optional<std::string>& title,
            const std::string& url) {
    // A fresh plug-in object per report; dropped right after the call.
    AndroidJavaObject plugin("com.morvanetechnology.appindexing.AppIndexing");
    plugin.Call(method, AppIndexing::ActionName(a), title ? JavaValue(*title) : JavaValue(), url);
}
} // namespace

void AppIndexing::BeginAction(Action a, const std::optional<std::string>& title, const std::string& url) {
    Report("beginAction", a, title, url);
}
void AppIndexing::EndAction(Action a, const std::optional<std::string>& title, const std::string& url) {
    Report("endAction", a, title, url);
}

} // namespace Morvane
