/*
 * Logs an error naming the record class for either JSON direction, and answers a write request
 * with an empty optional instead of throwing.
 */
#include "sky/Data/Data.h"

#include "platform/Core/Debug.h"

namespace Morvane::Sky::Data {

std::optional<Json> NotImplementedToJson(const char* className) {
    Engine::Debug::LogError(std::string("Data.") + className + ".ToJson: Not implemented. ");
    return std::nullopt;
}

void LogNotImplementedParse(const char* className) {
    Engine::Debug::LogError(std::string("Data.") + className + ".Parse: Not implemented. ");
}

} // namespace Morvane::Sky::Data
