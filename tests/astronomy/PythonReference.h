#pragma once
#include <cstdio>
#include <string>

namespace NoctiloTest {

// The standard output of a shell command ("" when it cannot start).
inline std::string RunCommand(const std::string& command) {
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

// Whether the system's python imports the module (a reference program of the tests).
inline bool HasPythonModule(const std::string& module) {
    return RunCommand("/usr/bin/python3 -c 'import " + module + "' 2>&1 && echo ok").find("ok") != std::string::npos;
}

} // namespace NoctiloTest
