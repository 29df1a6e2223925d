#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh an object draws. As with materials, `mesh()` gives this filter its own copy of a
// shared mesh on first use; a mesh assigned through SetMesh is already its own.
class MeshFilter : public Component {
public:
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh) {
        mesh_ = std::move(mesh);
        owned_ = false;
    }
    const MeshPtr& mesh() {
        if (!mesh_) {
            mesh_ = Mesh::Create();
            owned_ = true;
        } else if (!owned_) {
            auto copy = std::make_shared<Mesh>(*mesh_);
            copy->name += " Instance";
            mesh_ = std::move(copy);
            owned_ = true;
        }
        return mesh_;
    }
    void SetMesh(MeshPtr mesh) {
        mesh_ = std::move(mesh);
        owned_ = true;
    }

private:
    MeshPtr mesh_;
    bool owned_ = false;
};

}  // namespace engine
