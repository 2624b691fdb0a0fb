#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Core/Debug.h"

namespace NoctiloFuzz {

// A scratch folder in memory where there is one: the store syncs every save.
inline std::filesystem::path ScratchRoot() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Log lines are expected for most inputs; echoing them would only slow the run.
inline void Quiet() {
    static bool done = [] {
        Engine::Debug::SetEchoToStderr(false);
        return true;
    }();
    (void)done;
}

// Reads the input front to back: fixed-size values first, the rest as text.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    T Take() {
        T value{};
        if (size_ >= sizeof(T)) {
            std::memcpy(&value, data_, sizeof(T));
            data_ += sizeof(T);
            size_ -= sizeof(T);
        }
        return value;
    }
    // Text up to the next NUL (or the end).
    std::string TakeText() {
        size_t n = 0;
        while (n < size_ && data_[n] != 0) ++n;
        std::string out(reinterpret_cast<const char*>(data_), n);
        size_t used = n < size_ ? n + 1 : n;
        data_ += used;
        size_ -= used;
        return out;
    }
    std::string_view Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

private:
    const uint8_t* data_;
    size_t size_;
};

} // namespace NoctiloFuzz
