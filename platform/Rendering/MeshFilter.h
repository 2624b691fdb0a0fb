#pragma once
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/Component.h"

#include <memory>

namespace Engine {

// The mesh a renderer on the same object draws. mesh() gives this filter its own
// copy of a shared mesh on first use, as the engine does; sharedMesh() does not.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        owned_ = false;
    }
    const std::shared_ptr<Mesh>& mesh() {
        if (!mesh_) {
            mesh_ = std::make_shared<Mesh>();
            owned_ = true;
        } else if (!owned_) {
            auto copy = std::make_shared<Mesh>(*mesh_);
            copy->SetName(mesh_->name() + " Instance");
            mesh_ = std::move(copy);
            owned_ = true;
        }
        return mesh_;
    }
    // Takes the mesh as this filter's own (no copy on later mesh() calls).
    void SetMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        owned_ = true;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

} // namespace Engine
