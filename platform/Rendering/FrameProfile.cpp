/*
 * Gathers timings in two stages: a Scope appends a Mark to the current frame when it is destroyed,
 * and EndFrame folds the marks into totals by name, which TakeAverages divides and hands out. GPU
 * times stay as pairs of device marks until EndFrame reads them back and releases them. Everything
 * sits in one static state, so a Scope has to close before EndFrame to count in that frame.
 */
#include "platform/Rendering/FrameProfile.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/RenderDevice.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

struct Mark {
    std::string name;
    double cpuMs;
    unsigned gpuStart;
    unsigned gpuEnd;
    int draws;
};

struct State {
    std::optional<bool> on;
    bool logging = false;
    std::vector<Mark> frame;
    std::vector<FrameProfile::Row> totals;
    double lastLog = -1;
};

State& S() {
    static State s;
    // The environment is read on first use only; from then on the optional holds a value, which is
    // why callers dereference it unchecked.
    if (!s.on) {
        const char* env = std::getenv("NOCTILO_FRAME_PROFILE");
        s.logging = env && std::strcmp(env, "1") == 0;
        s.on = s.logging;
    }
    return s;
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The reference points into the vector and holds only until another row is added.
FrameProfile::Row& RowFor(std::vector<FrameProfile::Row>& rows, const std::string& name) {
    for (auto& row : rows)
        if (row.name == name) return row;
    rows.push_back({name});
    return rows.back();
}

} // namespace

bool FrameProfile::Enabled() { return *S().on; }

void FrameProfile::Enable(bool on) {
    State& s = S();
    s.on = on;
    s.frame.clear();
    s.totals.clear();
}

// The switch is latched here, so a scope opened while profiling is off records nothing even if it
// is turned on before the scope ends.
FrameProfile::Scope::Scope(std::string name) : on_(Enabled()) {
    if (!on_) return;
    name_ = std::move(name);
    cpuStart_ = NowMs();
    if (RenderDevice* device = RenderDevice::current()) gpuStart_ = device->MarkGpuTime();
}

FrameProfile::Scope::~Scope() {
    if (!on_) return;
    // 0 stands for no mark; EndFrame adds GPU time only when both marks are nonzero.
    const unsigned gpuEnd = RenderDevice::current() ? RenderDevice::current()->MarkGpuTime() : 0;
    S().frame.push_back({std::move(name_), NowMs() - cpuStart_, gpuStart_, gpuEnd, draws_});
}

void FrameProfile::EndFrame() {
    State& s = S();
    if (!*s.on) return;
    RenderDevice* device = RenderDevice::current();
    std::vector<std::string> seen;
    for (const Mark& m : s.frame) {
        Row& row = RowFor(s.totals, m.name);
        row.cpuMs += m.cpuMs;
        if (device && m.gpuStart && m.gpuEnd) row.gpuMs += device->GpuMsBetween(m.gpuStart, m.gpuEnd);
        row.draws += m.draws;
        // A layer drawn twice in a frame (two cameras) counts one frame.
        bool counted = false;
        for (const auto& name : seen) counted = counted || name == m.name;
        if (!counted) {
            ++row.frames;
            seen.push_back(m.name);
        }
    }
    s.frame.clear();
    if (device) device->ReleaseTimeMarks();
    if (!s.logging) return;
    const double now = NowMs();
    // The first profiled frame only starts the clock, so the first table comes at least a second
    // later.
    if (s.lastLog < 0) s.lastLog = now;
    if (now - s.lastLog < 1000) return;
    s.lastLog = now;
    Debug::Log("FrameProfile: per frame\n" + Table(TakeAverages()));
}

std::vector<FrameProfile::Row> FrameProfile::TakeAverages() {
    std::vector<Row> rows = std::move(S().totals);
    S().totals.clear();
    for (Row& row : rows)
        if (row.frames > 0) {
            // Divides by frames, not scopes: one layer drawn by two cameras at 2 ms and 3 ms in a
            // single frame averages 5 ms.
            row.cpuMs /= row.frames;
            row.gpuMs /= row.frames;
            row.draws /= row.frames;
        }
    return rows;
}

std::string FrameProfile::Table(const std::vector<Row>& rows) {
    std::string out = "camera / layer                                         cpu ms   gpu ms   draws\n";
    char line[160];
    for (const Row& row : rows) {
        std::snprintf(line, sizeof line, "%-52s %7.2f  %7.2f  %6.1f\n", row.name.c_str(), row.cpuMs, row.gpuMs,
                      row.draws);
        out += line;
    }
    return out;
}

} // namespace Engine
