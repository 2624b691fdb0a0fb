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
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Copied rather than replaced in place: GCC 12 misreads replace() under the
    // sanitizers as an overlapping copy.
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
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
