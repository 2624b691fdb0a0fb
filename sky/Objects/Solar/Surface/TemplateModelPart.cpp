/*
 * Turns the flat number lists carried by a template node into a mesh and a material when the node
 * wakes. The lists are checked first and nothing is built from bad ones; then the mesh goes to the
 * node's filter and the material to its renderer, either component being added if absent.
 */
#include "sky/Objects/Solar/Surface/TemplateModelPart.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"

#include <algorithm>
#include <memory>

namespace Morvane::Sky {

void TemplateModelPart::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TemplateModelPart>("Morvane.Sky.TemplateModelPart")
        .Field("vertices", &TemplateModelPart::vertices)
        .Field("normals", &TemplateModelPart::normals)
        .Field("triangles", &TemplateModelPart::triangles)
        .Field("materialName", &TemplateModelPart::materialName)
        .Field("color", &TemplateModelPart::color);
}

// Nine floats make three vertices, so nine normals are needed and indices 0 to 2 pass, while 3 or
// -1 fails the whole part. Empty lists fail as well.
bool TemplateModelPart::IsWellFormed() const {
    if (vertices.empty() || vertices.size() % 3 != 0 || normals.size() != vertices.size()) return false;
    if (triangles.empty() || triangles.size() % 3 != 0) return false;
    const int count = static_cast<int>(vertices.size() / 3);
    return std::all_of(triangles.begin(), triangles.end(), [count](int i) { return i >= 0 && i < count; });
}

void TemplateModelPart::Awake() {
    if (!IsWellFormed()) {
        Engine::Debug::LogError("TemplateModelPart.Awake: malformed mesh lists in " + sceneObject()->name());
        return;
    }
    std::vector<Engine::Vector3> points, directions;
    // The check above guarantees whole triples and equally long lists, which keeps i + 1 and i + 2
    // in range for both.
    for (size_t i = 0; i < vertices.size(); i += 3) {
        points.emplace_back(vertices[i], vertices[i + 1], vertices[i + 2]);
        directions.emplace_back(normals[i], normals[i + 1], normals[i + 2]);
    }
    auto mesh = std::make_shared<Engine::Mesh>(materialName.empty() ? sceneObject()->name() : materialName);
    mesh->SetVertices(std::move(points));
    mesh->SetNormals(std::move(directions));
    mesh->SetTriangles(triangles);
    GetOrAddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(kShader));
    // TemplateSurface remembers untinted colours by this name, so parts of one object that differ
    // in colour need different names. An empty name stays empty here, although the mesh then takes
    // the node's name.
    material->name = materialName;
    material->SetColor("_Color", color);
    GetOrAddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
}

} // namespace Morvane::Sky
