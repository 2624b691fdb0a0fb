#pragma once
#include <string>

namespace Engine {

// Files that hold what the user did (logs, crash reports, analytics) are the
// user's own: mode 0600.
class PrivateFile {
public:
    // Makes the file exist with mode 0600, or closes an existing one to
    // others, so that a stream opened on it next keeps that mode. False when
    // it can be neither made nor changed.
    static bool Prepare(const std::string& path);
};

} // namespace Engine
