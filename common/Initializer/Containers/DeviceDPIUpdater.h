#pragma once

namespace Morvane::Initializer {

// Applies the remote "custom_dpi" table (device model to dpi) at start-up and
// after each fetch of the remote configuration.
class DeviceDPIUpdater {
public:
    DeviceDPIUpdater();
    ~DeviceDPIUpdater();
    DeviceDPIUpdater(const DeviceDPIUpdater&) = delete;
    DeviceDPIUpdater& operator=(const DeviceDPIUpdater&) = delete;

    void OnFetchComplete();

private:
    int subscription_ = 0;
};

} // namespace Morvane::Initializer
