#pragma once
#include <string>

namespace Morvane {

class AdWordsIdentifier {
public:
    static std::string InstallConversionID();
    static std::string InstallLabel();
    static std::string InstallValue();
};

} // namespace Morvane
