/*
 * Collects facts about a Linux machine from /sys, /proc, /etc and system calls, and hands out
 * copies of them. The machine is read once, at the first call that needs it, and kept; the
 * renderer and sensor setters then overwrite single fields of that record. A separate test record
 * hides it while set. One mutex guards both.
 */
#include "platform/Core/SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

// A file that is absent or unreadable gives an empty string, which ReadMachine treats as an
// unknown name.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
    return line;
}

std::string OsPrettyName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=". Surrounding quotes are then cut off, so "Debian" in
        // quotes becomes plain Debian.
        std::string v = line.substr(12);
        if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
        return v;
    }
    return "Linux";
}

// The first "model name" entry answers for all processors; without one the result is empty.
std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "";
}

SystemInfo::Facts ReadMachine() {
    SystemInfo::Facts f;
    std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/class/dmi/id/product_name");
    f.deviceModel = vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
    if (f.deviceModel.empty()) f.deviceModel = "Linux PC";
    char host[256] = {};
    // The buffer is zeroed and its last byte is withheld from the call, so even a cut-off name
    // stays terminated.
    if (gethostname(host, sizeof host - 1) == 0) f.deviceName = host;
    utsname u{};
    f.operatingSystem = OsPrettyName();
    if (uname(&u) == 0) f.operatingSystem += std::string(" (") + u.sysname + " " + u.release + ")";
    // The struct keyword is needed because the function sysinfo hides the type of the same name.
    struct sysinfo si {};
    // totalram counts units of mem_unit bytes, so the product is taken in 64 bits: 4194304 units
    // of 4096 bytes are 16384 MB.
    if (sysinfo(&si) == 0) f.systemMemorySize = static_cast<int>(uint64_t(si.totalram) * si.mem_unit / (1024 * 1024));
    f.processorType = CpuModel();
    // The library may return 0 when it cannot tell the count.
    f.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    f.graphicsDeviceVersion = "OpenGL 4.5";
    return f;
}

struct State {
    std::mutex lock;
    // While test is set the setters still write to machine, and their values show once test is
    // cleared.
    std::optional<SystemInfo::Facts> machine, test;
};
State& S() {
    static State s;
    return s;
}

} // namespace

// Returns a copy made under the lock, so a caller's facts do not change later. Concurrent first
// callers wait while one reads the machine.
SystemInfo::Facts SystemInfo::Current() {
    auto& s = S();
    std::lock_guard lock(s.lock);
    if (s.test) return *s.test;
    if (!s.machine) s.machine = ReadMachine();
    return *s.machine;
}

void SystemInfo::SetGraphics(std::string name, std::string version, int memoryMB, int shaderLevel, bool compute) {
    auto& s = S();
    std::lock_guard lock(s.lock);
    // The machine must be read before fields are set: a record made just for these values would
    // count as filled, and Current would never read the rest.
    if (!s.machine) s.machine = ReadMachine();
    s.machine->graphicsDeviceName = std::move(name);
    s.machine->graphicsDeviceVersion = std::move(version);
    s.machine->graphicsMemorySize = memoryMB;
    s.machine->graphicsShaderLevel = shaderLevel;
    s.machine->supportsComputeShaders = compute;
}

void SystemInfo::SetMaxTextureSize(int size) {
    auto& s = S();
    std::lock_guard lock(s.lock);
    if (!s.machine) s.machine = ReadMachine();
    s.machine->maxTextureSize = size;
}

void SystemInfo::SetSensorSupport(bool accelerometer, bool gyroscope) {
    auto& s = S();
    std::lock_guard lock(s.lock);
    if (!s.machine) s.machine = ReadMachine();
    s.machine->supportsAccelerometer = accelerometer;
    s.machine->supportsGyroscope = gyroscope;
}

// Passing nullopt brings the machine's own facts back.
void SystemInfo::SetFactsForTests(std::optional<Facts> facts) {
    auto& s = S();
    std::lock_guard lock(s.lock);
    s.test = std::move(facts);
}

} // namespace Engine
