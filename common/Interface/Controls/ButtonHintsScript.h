#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Routine.h"

namespace Morvane::Interface {
class Button;
}

namespace Morvane::Noctilo {

class ButtonHint;

// Decides which button hint the main screen shows and when: one bubble at a
// time, by priority, at most three times per hint across launches (the
// calibration hint has no limit), at least 10 s of real time apart, and never
// again once the user used the feature or tapped the bubble. Stored per hint
// name: the wish (a stored boolean) and the shown count (name + "ShownTimes").
// Main thread only.
class ButtonHintsScript : public Interface::Control {
public:
    enum Type {
        TimeMachineHint = 0,
        StarSpoterHint = 1,
        ExactTimeHint = 2,
        ARHint = 3,
        VoiceSearchHint = 4,
        TimeSpinnerHint = 5,
        SpotterCalibrationHint = 6
    };
    enum Position { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, MiddleRight = 4, MiddleTop = 5 };
    static constexpr int kTypeCount = 7;
    static constexpr float secBetweenHints = 10;
    static constexpr int maxHintShowTimes = 3;

    float MaxTextWidht = 130; // points
    ButtonHint* buttonHint = nullptr;
    Interface::Control* buttonBackgroundTail = nullptr;
    Interface::Button* buttonCollider = nullptr;
    int backgroundBorder = 16; // points
    std::array<bool, kTypeCount> _states{};
    std::array<bool, kTypeCount> canBeShown{};
    std::array<Position, kTypeCount> hintPositions{};
    std::array<int, kTypeCount> priorities{};
    std::array<std::string, kTypeCount> texts;
    std::array<int, kTypeCount> shownTimes{};
    std::optional<Type> shown;
    bool mustShowNext = false;
    float lastShowedTime = 0; // seconds of real time since start
    Engine::Vector2 _prevSize;

    // Whether the sky screen is in its planet-trail mode; installed by the sky layer.
    static std::function<bool()>& IsPlanetrailMode();

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void SetCanBeShown(Type type, bool show, bool permanent);
    void DisableForSession(Type hint);
    void DisableAll();
    void Load();
    void Save();
    bool IsAnyCanBeShown() const;
    static const std::array<std::string, kTypeCount>& SaveKeys();
    const std::optional<Type>& Shown() const { return shown; }
    const std::array<bool, kTypeCount>& states() const { return _states; }
    void SetHintPosition(Position pos);

private:
    bool IsCandidate(int i) const;
    void OnButtonHide();
    void OnButtonClick();
    Engine::Routine ShowStep(float delay);
    void ShowNext();
    int clickSubscription_ = -1;
};

// Delivers one named message to a named scene node as soon as that node
// exists, then destroys its own node.
class BroadcastObject : public Engine::Component {
public:
    std::string objectName, methodName, message;
    bool alreadySended = false;

    void SendMessage(const std::string& object, const std::string& method, const std::string& text);
    void Update() override;

private:
    void TryDeliver();
    void Finish();
    bool finished_ = false;
};

} // namespace Morvane::Noctilo
