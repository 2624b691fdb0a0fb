#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>

namespace Engine::Android {

// The app's native plug-in libraries, entered by library and entry name. An
// entry takes one argument (a callback, usually) or none; an unknown entry
// logs one line and does nothing.
class NativeLibrary {
public:
    using Entry = std::function<void(const std::any& argument)>;

    static void Call(const std::string& library, const std::string& entry, const std::any& argument = {});
    static void Define(const std::string& library, const std::string& entry, Entry body);
    static void ResetForTests();
};

} // namespace Engine::Android
