/*
 * Keeps one process-wide table of 32 layer names behind a mutex and translates between names,
 * indices and bit masks. The lock is taken per lookup, so a mask built from several names is not
 * one atomic snapshot of the table.
 */
#include "platform/Scene/LayerMask.h"

#include <array>
#include <mutex>

namespace Engine {
namespace {

struct Names {
    std::mutex mutex;
    std::array<std::string, 32> names;
    Names() { Defaults(); }
    void Defaults() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

Names& N() {
    static Names n;
    return n;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = N();
    std::lock_guard lock(n.mutex);
    // When two layers share a name the lowest index wins. Unnamed slots are skipped, so an empty
    // name yields -1.
    for (int i = 0; i < 32; ++i)
        if (!n.names[i].empty() && n.names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    auto& n = N();
    std::lock_guard lock(n.mutex);
    return n.names[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names) {
        int l = NameToLayer(name);
        // Unknown names add no bit. With the default names, "Water" and "UI" give 1<<4 | 1<<5 =
        // 0x30.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) return;
    auto& n = N();
    std::lock_guard lock(n.mutex);
    n.names[layer] = std::move(name);
}

void LayerMask::ResetNames() {
    auto& n = N();
    std::lock_guard lock(n.mutex);
    n.Defaults();
}

} // namespace Engine
