#include "platform/Core/JsonReader.h"

namespace Engine {

std::string JsonReader::TooDeepMessage(std::string_view source) {
    return std::string(source) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
}

std::string JsonReader::InvalidMessage(std::string_view source, const char* what) {
    return std::string(source) + ": not valid JSON (" + what + ")";
}

} // namespace Engine
