#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera/WebCamDevice.h"
#include "platform/Camera/WebCamSource.h"

namespace Engine {

// A capture device under /dev/video*, read through libv4l2 so that every
// camera delivers RGB24 whatever its own format. A desktop cannot tell which
// way a camera faces: all count as rear-facing.
class V4l2WebCam : public WebCamSource {
public:
    // Capture devices with their RGB24 sizes and best frame rate per size.
    static std::vector<WebCamDevice> Devices();
    // Device names map to paths by the order Devices() found them.
    explicit V4l2WebCam(std::string path);
    ~V4l2WebCam() override;
    // The path of the device with that name, or none.
    static std::optional<std::string> PathOf(const std::string& deviceName);

    bool Open(int& width, int& height, float fps, std::string& error) override;
    void Close() override;
    Take TakeFrame(std::vector<uint8_t>& rgb, std::string& error) override;

private:
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };
    std::string path_;
    int fd_ = -1;
    int width_ = 0, height_ = 0;
    size_t stride_ = 0;
    std::vector<Buffer> buffers_;
};

} // namespace Engine
