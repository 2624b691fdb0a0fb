/*
 * Picks the mesh and texture sources for a small body and draws it with a projection fitted to
 * that body. The base class sets up the loader first; the paths and source types are then replaced
 * here, separately for mesh and textures. Transformation updates later hand the material a matrix
 * built from the camera's distance and the body's radius.
 */
#include "sky/Objects/Solar/Surface/SmallSurface.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/Objects/SmallSolarObject.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

void SmallSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SmallSurface>("Morvane.Sky.SmallSurface").Inherit<SolidSurface>();
}

void SmallSurface::ConfigureLoader() {
    // The base call has to come first: it also writes meshPath and texturesPath, and would undo
    // the choices made below.
    SolidSurface::ConfigureLoader();
    LodResourceLoaderObject* l = lodLoader();
    if (!l || !solarObject) return;
    const std::string prefix = PathManager::SmallSurfacePathPrefix ? PathManager::SmallSurfacePathPrefix() : "";
    const auto* small = dynamic_cast<const SmallSolarObject*>(solarObject.get());
    const bool defaultMesh = solarObject->ObjectModelType != SolarObject::ModelType::Custom;
    const bool defaultTexture = !small || !small->TextureType;
    const SkyObjectType type = solarObject->type();
    // The kind's shared bundle needs both parts to be defaults. An asteroid with its own texture
    // but no custom model takes its textures from its own path and its mesh from Planets/Default,
    // not from the Asteroid bundle.
    const bool kindDefault =
        defaultMesh && defaultTexture && (type == SkyObjectType::Asteroid || type == SkyObjectType::Dwarf);
    const std::string kindResource = type == SkyObjectType::Asteroid ? Join(Join(prefix, "Asteroids"), "Asteroid")
                                                                     : Join(Join(prefix, "Dwarfs"), "Dwarf");
    const char* folder = solarObject->TypeIdentifier();
    const std::string own = Join(Join(prefix, folder ? folder : ""), MainTag);
    auto choose = [&](bool isDefault, std::string& path, ResourceSourceType& source) {
        if (!isDefault) {
            source = ResourceSourceType::LocalAssetBundle;
            path = own;
        } else if (kindDefault) {
            source = ResourceSourceType::LocalAssetBundle;
            path = kindResource;
        } else {
            source = ResourceSourceType::StreamingAssetsAssetBundle;
            path = "Planets/Default";
        }
    };
    choose(defaultMesh, l->meshPath, l->meshType);
    choose(defaultTexture, l->texturesPath, l->texturesType);
}

void SmallSurface::UpdateTransformation() {
    auto navigator = DezOdirBase::Navigator();
    if (!DezOdirBase::ProjectionHighQuality() || !navigator || !Viewer() || !solarObject) return;
    const MathLib::Vector3D p = solarObject->GetPosition(Jd(), *navigator);
    const double d = (p - Viewer()->Position()).magnitude();
    const double r = Viewer()->SurfaceRadius(*solarObject, Jd());
    const Engine::Vector3 w = transform()->position();
    // p - w is the offset between the astronomical position and the node's scene position;
    // removing it puts the camera in scene space. With p at x = 100, w at 1 and the viewer at 90,
    // the camera lands at -9, still 10 away from the body.
    const MathLib::Vector3D camera = Viewer()->Position() - (p - MathLib::Vector3D(w.x, w.y, w.z));
    // The depth range starts at the body's near side and is given the body's diameter: for d = 10
    // and r = 2 the arguments are 8 and 4.
    DezOdirBase::UpdateMatrix(mvp1, camera, transform()->localToWorldMatrix(), d - r, 2 * r);
    if (auto material = Material()) material->SetMatrix("mvp1", mvp1);
}

} // namespace Morvane::Sky
