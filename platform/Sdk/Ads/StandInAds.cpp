/*
 * Runs scripted ad behaviour for the SDK classes built on it. Those classes look up a unit's
 * script, pass their answer to Answer, which delays it by frames or seconds, and hand display
 * callbacks to Show. A single slot holds the ad on screen; clicks and closes act on that slot, and
 * a second Show fails while it is filled. Callbacks go through OnScriptThread, which picks the
 * thread but finishes before returning.
 */
#include "platform/Sdk/Ads/StandInAds.h"

#include <map>
#include <memory>
#include <thread>

#include "platform/Sdk/JsonLinesFile.h"
#include "platform/Time/Delay.h"
#include "platform/Time/MainThread.h"

namespace Engine::Sdk::Ads {
namespace {

struct Shown {
    std::string sdk, unitId;
    ShowCallbacks callbacks;
    // 0 means no timed close is pending.
    Delay::Id autoClose = 0;
    bool mainThread = false;
};

// The unit's script, on the main thread when its SDK says so.
UnitScript EventScript(const std::string& unitId, bool mainThread) {
    UnitScript script = StandIn::ScriptFor(unitId);
    if (mainThread) script.sdkThread = false;
    return script;
}

struct State {
    std::map<std::string, UnitScript> scripts;
    UnitScript fallback;
    std::optional<Shown> shown;
    JsonLinesFile file{"ads.jsonl"};
};
State& S() {
    static State s;
    return s;
}

void AfterFrames(int frames, std::function<void()> action) {
    if (frames <= 0) {
        action();
        return;
    }
    // Each post uses up one frame: 2 posts a task with 1 left, which posts one with 0 left, which
    // runs the action.
    MainThread::Post([frames, action = std::move(action)]() mutable { AfterFrames(frames - 1, std::move(action)); });
}

} // namespace

UnitScript UnitScript::FromJson(const nlohmann::json& j) {
    UnitScript s;
    // Anything but an object gives the default script. Within an object, absent keys take defaults
    // and an unknown answer counts as a fill, but a value of the wrong type makes the JSON library
    // throw.
    if (!j.is_object()) return s;
    const std::string answer = j.value("answer", std::string("fill"));
    s.answer = answer == "noFill"  ? Answer::NoFill
               : answer == "error" ? Answer::Error
               : answer == "never" ? Answer::Never
                                   : Answer::Fill;
    s.afterFrames = j.value("afterFrames", 1);
    s.afterSeconds = j.value("afterSeconds", 0.0);
    s.code = j.value("code", 3);
    s.message = j.value("message", s.message);
    s.failDisplay = j.value("failDisplay", false);
    s.closeAfterSeconds = j.value("closeAfterSeconds", -1.0);
    s.sdkThread = j.value("sdkThread", false);
    return s;
}

void StandIn::Script(const std::string& unitId, UnitScript script) { S().scripts[unitId] = std::move(script); }
void StandIn::SetDefaultScript(UnitScript script) { S().fallback = std::move(script); }

UnitScript StandIn::ScriptFor(const std::string& unitId) {
    auto it = S().scripts.find(unitId);
    return it == S().scripts.end() ? S().fallback : it->second;
}

void StandIn::Record(const std::string& sdk, const std::string& call, nlohmann::json fields) {
    fields["sdk"] = sdk;
    fields["call"] = call;
    S().file.Append(std::move(fields));
}

void StandIn::OnScriptThread(const UnitScript& script, const std::function<void()>& action) {
    if (!script.sdkThread) {
        action();
        return;
    }
    // The join keeps the caller blocked, so the action runs on another thread but not in parallel
    // with the caller. A caller must not hold a lock that the action needs.
    std::thread sdk(action);
    sdk.join();
}

void StandIn::Answer(const UnitScript& script, std::function<void()> answer) {
    if (script.answer == UnitScript::Answer::Never) return;
    auto run = [script, answer = std::move(answer)] { OnScriptThread(script, answer); };
    // Seconds win over frames: afterSeconds 0.5 with afterFrames 3 waits half a second and ignores
    // the 3.
    if (script.afterSeconds > 0.0) Delay::After(script.afterSeconds, std::move(run));
    else AfterFrames(script.afterFrames, std::move(run));
}

void StandIn::Show(const std::string& sdk, const std::string& unitId, ShowCallbacks callbacks, bool mainThread) {
    const UnitScript script = EventScript(unitId, mainThread);
    Record(sdk, "show", {{"unitId", unitId}});
    if (script.failDisplay || S().shown) {
        // An occupied screen takes precedence over failDisplay when choosing the message.
        const std::string message = S().shown ? "Another ad is on screen" : "Display failed";
        Record(sdk, "displayFailed", {{"unitId", unitId}, {"message", message}});
        if (callbacks.displayFailed) OnScriptThread(script, [&] { callbacks.displayFailed(message); });
        return;
    }
    // Filled before opened runs, so that callback already sees this ad as showing and may close
    // it. The callbacks are copied because opened is still read from the local ones below.
    S().shown = Shown{sdk, unitId, callbacks, 0, mainThread};
    if (script.closeAfterSeconds >= 0.0)
        S().shown->autoClose = Delay::After(script.closeAfterSeconds, [] { CloseShown(); });
    if (callbacks.opened) OnScriptThread(script, callbacks.opened);
}

std::optional<std::string> StandIn::Showing() {
    if (!S().shown) return std::nullopt;
    return S().shown->unitId;
}

std::string StandIn::ShowingSdk() { return S().shown ? S().shown->sdk : std::string(); }

void StandIn::ClickShown() {
    if (!S().shown) return;
    Record(S().shown->sdk, "click", {{"unitId", S().shown->unitId}});
    // Copied out because the click handler may close the ad, which empties the slot the callback
    // lives in.
    auto clicked = S().shown->callbacks.clicked;
    if (clicked) OnScriptThread(EventScript(S().shown->unitId, S().shown->mainThread), clicked);
}

void StandIn::CloseShown() {
    if (!S().shown) return;
    // The ad leaves the slot before its closed callback runs, so that callback can show the next
    // ad without being told the screen is occupied.
    Shown gone = std::move(*S().shown);
    S().shown.reset();
    // Without this, the timer of an ad closed early could later close whichever ad had taken its
    // place.
    if (gone.autoClose) Delay::Cancel(gone.autoClose);
    Record(gone.sdk, "closed", {{"unitId", gone.unitId}});
    if (gone.callbacks.closed) OnScriptThread(EventScript(gone.unitId, gone.mainThread), gone.callbacks.closed);
}

std::string StandIn::filePath() { return S().file.path(); }
void StandIn::SetFilePath(std::string path) { S().file.SetPath(std::move(path)); }

void StandIn::ResetForTests() {
    S().scripts.clear();
    S().fallback = UnitScript{};
    S().shown.reset();
    S().file.SetPath({});
}

} // namespace Engine::Sdk::Ads
