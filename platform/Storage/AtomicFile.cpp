/*
 * Writes the bytes to a ".tmp" sibling and renames it over the target once the stream reports
 * success.
 */
#include "platform/Storage/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Engine {

bool AtomicFile::Write(const std::string& path, const std::string& bytes, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path file = path;
    const fs::path temporary = path + ".tmp";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Flushing brings buffered write errors into the stream state before it is tested; a
        // folder that could not be made also shows up here.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // The message is built before the cleanup below overwrites ec.
        error = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace Engine
