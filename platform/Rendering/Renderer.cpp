/*
 * Tracks which renderers are marked visible and gives a renderer its own material copies on
 * demand. A renderer is in the marked list exactly while visible_ is true. owned_ holds one flag
 * per slot of sharedMaterials_, so the two vectors must change size together.
 */
#include "platform/Rendering/Renderer.h"

#include <algorithm>

namespace Engine {

namespace {

// The renderers marked visible; main thread only, as the marks are.
std::vector<Renderer*>& Marked() {
    static std::vector<Renderer*> marked;
    return marked;
}

} // namespace

Renderer::~Renderer() {
    // The list holds raw pointers; one left behind would make ClearAllVisible write to a destroyed
    // object.
    if (visible_) std::erase(Marked(), this);
}

void Renderer::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    if (v) Marked().push_back(this);
    else std::erase(Marked(), this);
}

void Renderer::ClearAllVisible() {
    std::vector<Renderer*> marked;
    marked.swap(Marked());
    for (Renderer* r : marked) r->visible_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    sharedMaterials_ = std::move(m);
    owned_.assign(sharedMaterials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        sharedMaterials_[0] = std::move(m);
        owned_[0] = false;
    }
}

// The index must be in range. An empty slot gives null; otherwise the first call puts the copy
// into the slot, so sharedMaterial() returns it from then on.
std::shared_ptr<Material> Renderer::OwnCopy(size_t i) {
    if (!sharedMaterials_[i]) return nullptr;
    if (!owned_[i]) {
        auto copy = std::make_shared<Material>(*sharedMaterials_[i]);
        copy->name = sharedMaterials_[i]->name + " (Instance)";
        sharedMaterials_[i] = std::move(copy);
        owned_[i] = true;
    }
    return sharedMaterials_[i];
}

std::shared_ptr<Material> Renderer::material() { return sharedMaterials_.empty() ? nullptr : OwnCopy(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < sharedMaterials_.size(); ++i) OwnCopy(i);
    return sharedMaterials_;
}

} // namespace Engine
