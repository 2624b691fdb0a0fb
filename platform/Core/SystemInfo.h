#pragma once
#include <optional>
#include <string>

namespace Engine {

// Facts about the machine, read from the system once: model from DMI,
// memory, processors, the OS description. The renderer reports the graphics
// facts when it starts; tests inject the whole set.
class SystemInfo {
public:
    struct Facts {
        std::string deviceModel;
        std::string deviceName;
        std::string operatingSystem;
        int systemMemorySize = 0;   // MB
        int graphicsMemorySize = 0; // MB
        int graphicsDeviceID = 0;
        int graphicsDeviceVendorID = 0;
        std::string graphicsDeviceName;
        std::string graphicsDeviceVersion;
        int graphicsShaderLevel = 0;
        bool supportsComputeShaders = false;
        std::string processorType;
        int processorCount = 0;
        bool supportsAccelerometer = false;
        bool supportsGyroscope = false;
        bool supportsLocationService = false;
        // The main display's native size in pixels; 0 = the screen size.
        int displayWidth = 0;
        int displayHeight = 0;
        // The GPU's largest texture side; a common figure until the renderer starts.
        int maxTextureSize = 8192;
    };

    static Facts Current();
    static std::string deviceModel() { return Current().deviceModel; }
    static std::string deviceName() { return Current().deviceName; }
    static std::string operatingSystem() { return Current().operatingSystem; }
    static int processorCount() { return Current().processorCount; }
    static int maxTextureSize() { return Current().maxTextureSize; }

    // The renderer's part.
    static void SetGraphics(std::string name, std::string version, int memoryMB, int shaderLevel, bool compute);
    static void SetMaxTextureSize(int size);
    // The sensor driver's part: what the (possibly simulated) device offers.
    static void SetSensorSupport(bool accelerometer, bool gyroscope);
    static void SetFactsForTests(std::optional<Facts> facts);
};

} // namespace Engine
