#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A back end behind one web-camera texture: opens a device at a size and
// hands over frames as top-down RGB24 rows.
class WebCamSource {
public:
    enum class Take { Nothing, NewFrame, Lost };

    virtual ~WebCamSource() = default;
    // The size actually granted lands in width and height; false and a reason
    // when the device cannot be opened.
    virtual bool Open(int& width, int& height, float fps, std::string& error) = 0;
    virtual void Close() = 0;
    // Never blocks: the newest frame since the last call, if any.
    virtual Take TakeFrame(std::vector<uint8_t>& rgb, std::string& error) = 0;
};

} // namespace Engine
