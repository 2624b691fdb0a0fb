#pragma once
#include <memory>
#include <string>
#include <vector>

#include "math/Vector3D.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/SkySceneObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/PointBody.h"
#include "sky/Objects/Solar/Surface/SolarBody.h"

namespace Morvane::Sky {

class IInfoState;
class INavigator;
class ITimeData;
class IViewer;
class SolarObject;

// Draws one solar object: places itself where the object stands as seen from
// the sky camera, shows the point body while the object covers at most its
// minimum pixel size and the surface body beyond, cross-fades between the two,
// and keeps the surface's resources only while the object is large, busy or
// needed. Made from a template by the solar layer, which calls Create once.
// Main thread only.
class SolarSceneObject : public SkySceneObject {
public:
    std::shared_ptr<SolarObject> solarObject;
    std::shared_ptr<ITimeData> timeData;
    std::shared_ptr<IInfoState> infoState;
    std::string mainTag;
    std::vector<std::string> tags;
    bool IsAlwaysVisible = false;

    static void RegisterComponentType();

    std::shared_ptr<Sky::SkyObject> SkyObject() const override;
    const std::shared_ptr<IViewer>& Viewer() const { return viewer_; }
    BaseBody* BodyObject() const { return surfaceBody_.get(); }
    BaseBody* PointObject() const { return pointBody_.get(); }

    virtual void Create(std::shared_ptr<SolarObject> object, std::shared_ptr<ITimeData> time,
                        std::shared_ptr<IViewer> viewer, std::shared_ptr<IInfoState> info, std::string tag,
                        std::vector<std::string> objectTags);
    virtual BaseBody* LoadSurface();
    // The surface body for a close view's section. A body the sky never draws as a
    // globe (the one the viewer stands on) gets one made here, drawn only while
    // its own close view shows a section and dropped once that view ends.
    BaseBody* CloseViewBody();
    // The body of the first name whose template "Prefabs/Solar/<name>" holds a T.
    template <class T>
    T* CreateBody(const std::vector<std::string>& names) {
        for (const auto& name : names)
            if (BaseBody* body =
                    CreateBody(name, [](Engine::SceneObject& node) -> BaseBody* { return node.GetComponent<T>(); }))
                return static_cast<T*>(body);
        return nullptr;
    }
    template <class T>
    T* CreateBody(const std::string& name) {
        return CreateBody<T>(std::vector<std::string>{name});
    }
    virtual Engine::Vector3 ScenePosition(const MathLib::Vector3D& position) const;
    virtual MathLib::Vector3D CalculatePosition(double jdUtc, INavigator& navigator);
    virtual bool IsPoint() const;
    bool IsPlanetMoon() const;
    void ResetSolarObject(std::shared_ptr<SolarObject> object);

    void OnEnable() override { SetTransform(); }
    void Update() override;

    // The type template name of an object without a tag template.
    static std::string TemplateNameByType(SolarObject& object, double jdUtc);
    static std::string PointTemplateNameByType(const SolarObject& object);

private:
    BaseBody* CreateBody(const std::string& name, BaseBody* (*take)(Engine::SceneObject&));
    void SetTransform();
    void InitSurfaceState();
    void ChangeState(BaseBody* from, BaseBody* to);
    bool IsBusy() const;
    double Jd() const;
    BaseBody* MakeSurfaceBody();
    // This body is the close view's object and a section of its card is open.
    bool ShowsCloseViewSection() const;

    std::shared_ptr<IViewer> viewer_;
    Engine::Ref<BaseBody> surfaceBody_;
    Engine::Ref<BaseBody> pointBody_;
    bool closeViewOnly_ = false;
};

} // namespace Morvane::Sky
