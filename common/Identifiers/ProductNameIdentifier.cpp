#include "common/Identifiers/ProductNameIdentifier.h"

#include "common/Identifiers/BuildConstants.h"
#include "platform/Core/Application.h"

namespace Morvane {
namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

std::string ProductNameIdentifier::ProductName() {
    return BuildConstants::Cached("_productName", [] {
        std::string name = BuildConstants::Find("MorvaneProductName", "productName").value_or("");
        return name.empty() ? Engine::Application::productName() : name;
    });
}

std::string ProductNameIdentifier::ProductNameInApp() {
    return BuildConstants::Cached("_productNameInApp", [] {
        std::string name = BuildConstants::Find("MorvaneProductName", "productNameInApp").value_or("");
        return name.empty() ? ProductName() : name;
    });
}

std::string ProductNameIdentifier::ReplaceAppName(const std::string& text) {
    std::string name = ReplaceAll(ProductNameInApp(), SPACE_SYMBOL, NO_BREAK_SPACE_SYMBOL);
    return ReplaceAll(text, "%{RT_APP_NAME}", name);
}

} // namespace Morvane
