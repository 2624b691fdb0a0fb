/*
 * Looks methods and fields up by name in the object's own tables.
 */
#include "platform/Android/JavaInstance.h"

namespace Engine::Android {

std::optional<JavaValue> JavaInstance::Invoke(const std::string& method, const JavaArgs& args) {
    auto it = methods_.find(method);
    if (it == methods_.end()) return std::nullopt;
    // A method without a result still gives a filled optional, holding a null JavaValue.
    return it->second(args);
}

std::optional<JavaValue> JavaInstance::Field(const std::string& name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

} // namespace Engine::Android
