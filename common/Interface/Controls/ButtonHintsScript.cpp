/*
 * Chooses hints from requests made through SetCanBeShown, which is the only place that starts a
 * showing. A request that passes IsAnyCanBeShown starts a routine that waits for the end of the
 * frame, and ShowNext then picks the winner, records the showing and fills the bubble. A tap, a
 * withdrawn request or DisableForSession starts the fade-out and frees the shown slot. The second
 * class here is independent: it retries one message each frame until its target is there.
 */
#include "common/Interface/Controls/ButtonHintsScript.h"

#include <algorithm>
#include <climits>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ButtonHint.h"
#include "common/Localization/Localization.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Scene/Transform.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

namespace {

// Rows are indexed by the Type value, so their order must follow that enum, as must the order of
// SaveKeys. Priorities start near the top of the int range, which leaves ShowNext room to keep
// lowering them.
struct HintRow {
    ButtonHintsScript::Position position;
    const char* textKey;
    int priority;
};

// clang-format off
constexpr HintRow kHints[ButtonHintsScript::kTypeCount] = {
    {ButtonHintsScript::TopRight, "TIME_MACHINE_BUTTON_INSTRUCTIONS", 2147483647},
    {ButtonHintsScript::TopLeft, "STAR_SPOTTER_BUTTON_INSTRUCTIONS", 2147483646},
    {ButtonHintsScript::TopRight, "EXACT_TIME_INSTRUCTIONS", 2147483645},
    {ButtonHintsScript::TopRight, "AR_BUTTON_INSTRUCTIONS", 2147483644},
    {ButtonHintsScript::BottomLeft, "SPEECH_RECOGNITION_BUTTON_INSTRUCTIONS", 2147483643},
    {ButtonHintsScript::MiddleRight, "TIME_SPINNER_INSTRUCTIONS", 2147483647},
    {ButtonHintsScript::MiddleTop, "SPOTTER_CALIBRATION_INSTRUCTIONS", 2147483647},
};
// clang-format on

float Now() { return Engine::Time::realtimeSinceStartup(); }

} // namespace

// One hook shared by all instances. It starts empty, and IsAnyCanBeShown treats an empty hook as
// not being in that mode.
std::function<bool()>& ButtonHintsScript::IsPlanetrailMode() {
    static std::function<bool()> hook;
    return hook;
}

// These strings name stored values, so changing one, even its spelling, would lose the saved wish
// and count for that hint.
const std::array<std::string, ButtonHintsScript::kTypeCount>& ButtonHintsScript::SaveKeys() {
    static const std::array<std::string, kTypeCount> keys = {
        "TimeMachineHint", "StarSpoterHint",  "ExactTimeHint",         "ARHint",
        "VoiceSearchHint", "TimeSpinnerHint", "SpotterCalibrationHint"};
    return keys;
}

// Nothing may be shown until a feature calls SetCanBeShown, as each canBeShown entry starts false.
void ButtonHintsScript::Awake() {
    Control::Awake();
    for (int i = 0; i < kTypeCount; ++i) {
        const auto k = static_cast<size_t>(i);
        hintPositions[k] = kHints[i].position;
        priorities[k] = kHints[i].priority;
        texts[k] = Localization::Localize(kHints[i].textKey);
        canBeShown[k] = false;
    }
    if (buttonHint) {
        buttonHint->OnHide = [this] { OnButtonHide(); };
        buttonHint->SetAlpha(0, true);
    }
    if (buttonCollider)
        clickSubscription_ = buttonCollider->OnButtonClick.Subscribe([this](Interface::Button*) { OnButtonClick(); });
    Load();
}

// Both callbacks capture this, so they are detached before the object goes away; -1 marks that no
// subscription is held.
void ButtonHintsScript::OnDestroy() {
    if (buttonCollider && clickSubscription_ >= 0) buttonCollider->OnButtonClick.Unsubscribe(clickSubscription_);
    if (buttonHint) buttonHint->OnHide = nullptr;
    clickSubscription_ = -1;
}

// With nothing stored, a hint is wanted and has been shown 0 times.
void ButtonHintsScript::Load() {
    const auto& keys = SaveKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        _states[i] = PlayerPrefsEx::GetBool(keys[i], true);
        shownTimes[i] = Engine::KeyValueStore::Default().GetInt(keys[i] + "ShownTimes", 0);
    }
}

void ButtonHintsScript::Save() {
    const auto& keys = SaveKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        PlayerPrefsEx::SetBool(keys[i], _states[i]);
        Engine::KeyValueStore::Default().SetInt(keys[i] + "ShownTimes", shownTimes[i]);
    }
    Engine::KeyValueStore::Default().Save();
}

// Needs the current request, the stored wish and showings left: a count of 2 still passes, 3 does
// not, except for the calibration hint.
bool ButtonHintsScript::IsCandidate(int i) const {
    const auto k = static_cast<size_t>(i);
    return canBeShown[k] && _states[k] && (i == SpotterCalibrationHint || shownTimes[k] < maxHintShowTimes);
}

bool ButtonHintsScript::IsAnyCanBeShown() const {
    // A bubble that is still fading out blocks the next one until its alpha is exactly 0.
    if (buttonHint && buttonHint->alpha != 0) return false;
    // mustShowNext means a routine is already waiting. As lastShowedTime starts at 0, no hint
    // appears in the first 10 seconds after start either.
    if (mustShowNext || Now() - lastShowedTime < secBetweenHints) return false;
    bool any = false;
    for (int i = 0; i < kTypeCount; ++i) any = any || IsCandidate(i);
    if (!any) return false;
    return !(IsPlanetrailMode() && IsPlanetrailMode()());
}

// The request lasts for this session only; permanent also stores it as the wish, and writes to
// storage only when the wish changes.
void ButtonHintsScript::SetCanBeShown(Type type, bool show, bool permanent) {
    const auto k = static_cast<size_t>(type);
    canBeShown[k] = show;
    if (permanent && _states[k] != show) {
        _states[k] = show;
        Save();
    }
    if (!show && shown == type) {
        if (buttonHint) buttonHint->targetAlpha = 0;
        shown.reset();
        return;
    }
    if (IsAnyCanBeShown()) {
        mustShowNext = true;
        StartRoutine(ShowStep(0));
    }
}

// Priority 0 makes ShowNext skip the hint, and nothing is saved, so the next Awake restores the
// table value.
void ButtonHintsScript::DisableForSession(Type hint) {
    priorities[static_cast<size_t>(hint)] = 0;
    if (shown == hint) {
        if (buttonHint) buttonHint->targetAlpha = 0;
        shown.reset();
    }
}

// With all wishes cleared, no hint is a candidate until SetCanBeShown is called for it with both
// show and permanent true.
void ButtonHintsScript::DisableAll() {
    _states.fill(false);
    Save();
}

Engine::Routine ButtonHintsScript::ShowStep(float delay) {
    if (delay > 0) co_await Engine::WaitForSecondsRealtime(delay);
    // Waiting for the end of the frame lets other features make their requests in the same frame,
    // so the best of them wins and not the first.
    co_await Engine::WaitForEndOfFrame{};
    ShowNext();
}

// Candidates are checked again here, because requests may have changed since the routine was
// started.
void ButtonHintsScript::ShowNext() {
    mustShowNext = false;
    if (shown) return;
    int best = -1;
    for (int i = 0; i < kTypeCount; ++i) {
        if (!IsCandidate(i) || priorities[static_cast<size_t>(i)] <= 0) continue;
        // Among equal priorities the larger type value wins.
        if (best < 0 || priorities[static_cast<size_t>(i)] >= priorities[static_cast<size_t>(best)]) best = i;
    }
    if (best < 0) return;
    const auto k = static_cast<size_t>(best);
    shown = static_cast<Type>(best);
    int smallest = INT_MAX;
    for (int p : priorities)
        if (p > 0) smallest = std::min(smallest, p);
    // Moves the chosen hint behind all others still in play. If all seven are candidates at first,
    // three tie at 2147483647 and type 6 wins; the smallest is 2147483643, so it drops to
    // 2147483642 and type 5 wins next time.
    priorities[k] = smallest - 1;
    ++shownTimes[k];
    Save();
    lastShowedTime = Now();
    if (!buttonHint) return;
    SetHintPosition(hintPositions[k]);
    buttonHint->Text(texts[k]);
    buttonHint->SetExpectedWidth(MaxTextWidht);
    // The width is measured only after the text and its width limit are set, so the bubble fits
    // this hint and not the previous one.
    buttonHint->DesignSize.x = WholePixel(buttonHint->RealTextWidth());
    buttonHint->targetAlpha = 1;
}

// Places the bubble by anchor and borders, then mirrors the tail to suit. With the default
// background border of 16, a corner hint sits 52 points from its two edges.
void ButtonHintsScript::SetHintPosition(Position pos) {
    if (!buttonHint) return;
    using C = Interface::Control;
    using A = Interface::SpriteText::HorizontalAlignment;
    auto& h = *buttonHint;
    const float b = static_cast<float>(backgroundBorder);
    Engine::Vector3 tail(1, 1, 1);
    switch (pos) {
    case TopLeft:
        h.Anchor = {C::MIN_SIDE, C::MAX_SIDE};
        h.BorderMin.x = b + 36, h.BorderMax.y = b + 36;
        h.horizontalAlignment = A::Left;
        tail = {-1, 1, 1};
        break;
    case TopRight:
        h.Anchor = {C::MAX_SIDE, C::MAX_SIDE};
        h.BorderMax.x = b + 36, h.BorderMax.y = b + 36;
        h.horizontalAlignment = A::Right;
        break;
    case BottomLeft:
        h.Anchor = {C::MIN_SIDE, C::MIN_SIDE};
        h.BorderMin.x = b + 36, h.BorderMin.y = b + 36;
        h.horizontalAlignment = A::Left;
        tail = {-1, -1, 1};
        break;
    case BottomRight:
        h.Anchor = {C::MAX_SIDE, C::MIN_SIDE};
        h.BorderMin.y = b + 36, h.BorderMax.x = b + 36;
        h.horizontalAlignment = A::Right;
        tail = {1, -1, 1};
        break;
    case MiddleRight:
        h.Anchor = {C::MAX_SIDE, C::CENTER};
        h.BorderMax.x = b + 14, h.BorderMax.y = b + 94.5f;
        h.horizontalAlignment = A::Right;
        break;
    case MiddleTop:
        h.Anchor = {C::CENTER, C::MAX_SIDE};
        h.BorderMin.x = b + 36, h.BorderMax.x = b + 36, h.BorderMax.y = b + 14;
        h.horizontalAlignment = A::Center;
        // Zero scale hides the tail, as this position has no corner to point at.
        tail = {0, 0, 0};
        break;
    }
    if (buttonBackgroundTail) buttonBackgroundTail->transform()->SetLocalScale(tail);
}

// Restarts the 10-second gap, so it counts from the end of the fade-out and not from when the hint
// appeared.
void ButtonHintsScript::OnButtonHide() { lastShowedTime = Now(); }

// A tap counts as having understood the hint: it is withdrawn, and the cleared wish is saved.
void ButtonHintsScript::OnButtonClick() {
    if (!shown) return;
    Type hint = *shown;
    priorities[static_cast<size_t>(hint)] = 0;
    SetCanBeShown(hint, false, true);
}

void ButtonHintsScript::OnLayout() {
    Engine::Vector2 now = size;
    if ((now - _prevSize).sqrMagnitude() < 1e-10f) return;
    _prevSize = now;
    if (buttonHint && buttonHint->targetAlpha == 1) {
        // Clearing the text first makes the second assignment a real change, so the visible hint
        // is set anew for the new size.
        std::string text = buttonHint->Text();
        buttonHint->Text("");
        buttonHint->Text(text);
    }
}

// Tries at once; if the target is not there yet, Update repeats the attempt each frame.
void BroadcastObject::SendMessage(const std::string& object, const std::string& method, const std::string& text) {
    objectName = object;
    methodName = method;
    message = text;
    TryDeliver();
}

// An inactive target counts as not there yet, and an empty object name, method name or message
// holds delivery back.
void BroadcastObject::TryDeliver() {
    if (objectName.empty() || methodName.empty() || message.empty()) return;
    Engine::SceneObject* target = Engine::SceneObject::FindGlobal(objectName);
    if (!target || !target->activeInHierarchy()) return;
    // No receiver is required, so the message counts as delivered even if no component handles it.
    target->BroadcastMessage(methodName, message, Engine::SendMessageOptions::DontRequireReceiver);
    alreadySended = true;
    Finish();
}

// The flag ensures destruction is requested once, even if Update runs again afterwards.
void BroadcastObject::Finish() {
    if (finished_) return;
    finished_ = true;
    Engine::Object::Destroy(sceneObject());
}

void BroadcastObject::Update() {
    if (alreadySended) {
        Finish();
        return;
    }
    TryDeliver();
}

} // namespace Morvane::Noctilo
