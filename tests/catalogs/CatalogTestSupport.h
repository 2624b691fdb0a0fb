#pragma once
#include "tools/catalogs/InputError.h"

#include <cstdio>
#include <functional>
#include <string>

namespace CatalogTestSupport {

// The message of the InputError `read` raises, or "no error".
inline std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const Noctilo::Catalogs::InputError& e) {
        return e.what();
    }
    return "no error";
}

// Runs a shell command; its output (both streams) and exit status.
inline std::string RunShell(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (p && fgets(buffer, sizeof buffer, p)) out += buffer;
    status = p ? pclose(p) : -1;
    return out;
}

} // namespace CatalogTestSupport
