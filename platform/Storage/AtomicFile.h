#pragma once
#include <string>

namespace Engine {

// Replaces a file whole: the bytes go to a temporary file beside it, which is
// then renamed over it, so a crash mid-write leaves the previous file as it was.
class AtomicFile {
public:
    // False with the reason in error; the folder is made when missing.
    static bool Write(const std::string& path, const std::string& bytes, std::string& error);
};

} // namespace Engine
