#pragma once
#include <string>

namespace Morvane {

// The identifier the maker's servers and links know this app by.
class AppIdentifier {
public:
    // The build's appID ("defaultAppID" without one), then "-free" and "-google".
    static std::string ApplicationIdentifier();
};

} // namespace Morvane
