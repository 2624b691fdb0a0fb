/*
 * Turns run-time type information into readable dotted names by demangling the compiler's name and
 * replacing each "::" with a dot. ShortTypeName cuts the result of FullTypeName after its last
 * dot.
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Morvane {

// A type's full name with namespaces, in dotted form: "Morvane.Dispatcher".
inline std::string FullTypeName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails, the raw compiler name is used instead.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

// The class name alone, without namespaces: "Dispatcher".
inline std::string ShortTypeName(std::type_index type) {
    std::string name = FullTypeName(type);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace Morvane
