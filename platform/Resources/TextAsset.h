#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A packaged file read whole: its bytes, and the same bytes as text.
class TextAsset {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::vector<uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

    // File name without folder and extension.
    const std::string& name() const { return name_; }
    std::string text() const { return {bytes_.begin(), bytes_.end()}; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
};

} // namespace Engine
