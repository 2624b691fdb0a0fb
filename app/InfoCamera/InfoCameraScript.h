#pragma once
#include "app/InfoCamera/IInfoCamera.h"
#include "app/InfoCamera/ObjectViewer.h"
#include "app/Objects/Sky/ITouchController.h"
#include "app/Objects/Sky/ViewMotion.h"
#include "common/Utils/Event.h"
#include "math/AnimatedDouble.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Morvane::Sky {
class GalaScript;
class INavigator;
class ISkyObjectsInfoProvider;
class ITrajectoryManager;
class SkyObject;
class SolarObject;
class StarGraph;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {
class ConstellationsScript;
class ISelection;
class InfoState;
class SkyDome;
class SkyViewerScript;
} // namespace Morvane::Noctilo

namespace Morvane::Sky {
class StarSurface;
}

namespace Morvane::Noctilo::InfoCamera {

using Sky::StarSurface;

// The close-up camera on the sky camera's node: flies the sky camera from the
// observer into a close 3D view of an object while the sky fades, keeps it
// there from an object viewer the user turns and zooms, steps between a body
// and its moons or missions, and flies back out. The shared info state is its
// record of the phase; each arrival raises its event exactly once. Positions
// and rotations are doubles in Earth radii about the navigator's centre.
// Main thread only.
class InfoCameraScript : public Engine::Component, public ITouchController, public InfoView::IInfoCamera {
public:
    using Vector3D = MathLib::Vector3D;
    using QuaternionD = MathLib::QuaternionD;
    using SkyObjectPtr = std::shared_ptr<Sky::SkyObject>;
    using ActionFinishedDelegate = std::function<void()>;

    // Degrees of base field from which the Milky Way and the stars stay in the close view.
    static constexpr double GalaHidingThreshold = 15.0;

    enum class Phase { Sky, FlyingIn, CloseView, TurningToParent, FlyingBetween, Resetting, FlyingOut };

    // Scene neighbours; each is looked up before the first frame unless set.
    ISelection* selection = nullptr;
    Engine::Ref<ConstellationsScript> constelations;
    Engine::Ref<SkyDome> zodOda;
    Engine::Ref<Sky::GalaScript> galaScript;
    Engine::Ref<SkyViewerScript> skyViewer;
    Engine::Ref<StarSurface> starSurface;
    // Starts the command line's flight the way the app opens an object's information (true when
    // it flew); the camera flies on its own when empty.
    static inline std::function<bool()> StartFlight;
    // Scene units: a star's surface at the end of the fly-in.
    double fakeStarSize = 0.001;

    Event<> InfoCameraUserAction;
    Event<> InfoCameraZoomedOut;
    Event<> InfoCameraZoomedIn;

    InfoCameraScript();
    ~InfoCameraScript() override;
    static void RegisterComponentType();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool Show(SkyObjectPtr obj) override;
    void Hide() override;
    void ZoomOut();
    bool FlyRotation(QuaternionD& rot, const Vector3D& up);
    double TargetDistance(const Sky::SkyObject* obj);
    void SetRotationAndZoom(double lon, double lat, double tan) override;
    Event<>& ZoomedIn() override { return InfoCameraZoomedIn; }
    Event<>& ZoomedOut() override { return InfoCameraZoomedOut; }
    Event<>& UserAction() override { return InfoCameraUserAction; }
    void SetRotation(double lon, double lat);
    // Kept for a caller to come: it reads longitudes a quarter turn east of the
    // ones SetRotationAndZoom takes.
    bool ScreenToLonLat(const Vector3D& screen, double& lon, double& lat);
    QuaternionD InfoObjectRotation();

    void OnBegin(const Vector3D& position);
    void OnEnd();
    void OnMove(const Vector3D& position, const Vector3D& delta);
    void OnMove2(const std::vector<Vector3D>& positions, const std::vector<Vector3D>& deltas);
    void OnSlide(const Vector3D& position, const Vector3D& delta, float dt);
    void OnWheel(float wheel);

    // The sky input router's gestures in the close view (pixels from the bottom-left).
    void TouchBegin(Engine::Vector2 position) override;
    void TouchEnd() override { OnEnd(); }
    void TouchMove(Engine::Vector2 position, Engine::Vector2 movement) override;
    void TouchMove2(Engine::Vector2 position0, Engine::Vector2 position1, Engine::Vector2 movement0,
                    Engine::Vector2 movement1) override;
    // The pinch arrives as TouchMove2 as well; the close view zooms from that one.
    void TouchZoom(Engine::Vector2, Engine::Vector2, Engine::Vector2, Engine::Vector2) override {}
    // +1 zooms in.
    void TouchWheel(float wheel) override { OnWheel(wheel); }

    // The info provider's steps inside the card.
    void OnChangeInfoObject(const SkyObjectPtr& object);
    void OnSelectObject(const SkyObjectPtr& object);
    void OnInfoModeChanged(const std::optional<std::string>& section);

    ObjectViewer& Viewer() { return viewer; }
    Engine::SceneObject* InfoObject() const { return infoObject.get(); }
    const SkyObjectPtr& SkyObject() const { return skyObject_; }
    const SkyObjectPtr& PrevSkyObject() const { return prevSkyObject_; }
    Phase CurrentPhase() const { return phase_; }
    InfoState* State() const { return _infoState; }
    // The scene object of an object's kind and main tag; none for kinds without one.
    Engine::SceneObject* GetSceneObject(const SkyObjectPtr& obj);

private:
    double Jd() const;
    std::shared_ptr<Sky::INavigator> Nav() const;
    Vector3D Observer() const;
    Vector3D NavUp() const;
    Vector3D PositionOf(const SkyObjectPtr& obj) const;
    Sky::StarGraph* Graph(const SkyObjectPtr& obj) const;
    std::shared_ptr<Sky::SolarObject> Solar(const SkyObjectPtr& obj) const;
    std::shared_ptr<Sky::SolarObject> ParentOf(const SkyObjectPtr& obj) const;
    bool IsParentOf(const SkyObjectPtr& parent, const SkyObjectPtr& child) const;
    bool IsStationary(const SkyObjectPtr& obj) const;
    double MissionGap(const SkyObjectPtr& a) const;
    double SolarCameraDistance() const;
    void InitViewer(const SkyObjectPtr& obj);
    void SolarAdjustment(const SkyObjectPtr& obj);
    void FlyToObject(float p);
    void UpdateSceneObjectsInfoFade(float q);
    void ApplyViewer();
    Vector3D RotationCenter() const;
    void SetInfoStar();
    void SetClipPlanes(double nearPlane);
    void AnimateDistance(double to);
    void MarkSelection(float alpha);
    void SetPhase(Phase phase);
    // Ends whatever flight, reset or turn runs, so that its completion never arrives.
    void Interrupt();
    void FlyInCompleted(unsigned token);
    void FlyOutCompleted(unsigned token);
    void InstallProviderHandlers();
    // Stops scaled time once the command line's flight reaches its progress.
    void HoldStartFlight(unsigned token, float p);
    // Tells a resting window how the close view moves.
    void ReportMotion();

    Sky::ISkyObjectsInfoProvider* _infoProvider = nullptr;
    Sky::ITrajectoryManager* _trajectoryManager = nullptr;
    InfoState* _infoState = nullptr;
    ObjectViewer viewer;
    Engine::Ref<Engine::SceneObject> infoObject;
    MathLib::AnimatedDouble animatedDistance;
    Vector3D lastPos = Vector3D::zero();
    float lastScale = 0.0f;
    QuaternionD lastRotation = QuaternionD::identity();
    SkyObjectPtr skyObject_, prevSkyObject_;
    Phase phase_ = Phase::Sky;
    // Every flight, reset and turn carries the token it started with; a newer one makes it stale.
    unsigned token_ = 0;
    int modeHandler_ = 0, changeHandler_ = 0, selectHandler_ = 0;
    // The command line's close view: asked once the selection has been flown to.
    bool startInfoDone_ = false;
    std::optional<unsigned> startFlight_;
    ViewMotion motion_;
};

} // namespace Morvane::Noctilo::InfoCamera
