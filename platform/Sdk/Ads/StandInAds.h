#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine::Sdk::Ads {

// How a stand-in ad unit behaves, by unit id. Delays count from the call.
struct UnitScript {
    enum class Answer { Fill, NoFill, Error, Never };
    Answer answer = Answer::Fill;
    int afterFrames = 1;       // used when afterSeconds is 0; 0 answers within the call
    double afterSeconds = 0.0; // real seconds
    int code = 3;              // the no-fill code
    std::string message = "No fill";
    bool failDisplay = false;
    double closeAfterSeconds = -1.0; // below 0: open until a click on close (or back)
    bool sdkThread = false;          // answers come on an SDK thread, not the main thread

    // From a JSON object of the same names ("answer": "fill", "noFill", "error", "never").
    static UnitScript FromJson(const nlohmann::json& j);
};

// What a shown stand-in ad tells its SDK.
struct ShowCallbacks {
    std::function<void()> opened, clicked, closed;
    std::function<void(const std::string& message)> displayFailed;
};

// The machinery the four stand-in ad SDKs share: the scripts per unit id,
// the answers on the main thread or an SDK thread, the one ad on screen, and
// a record of every call as JSON lines in "ads.jsonl" of the persistent data
// folder. Scripts, the shown ad and its close are main-thread calls.
class StandIn {
public:
    static void Script(const std::string& unitId, UnitScript script);
    // Every unit without a script of its own.
    static void SetDefaultScript(UnitScript script);
    static UnitScript ScriptFor(const std::string& unitId);

    static void Record(const std::string& sdk, const std::string& call,
                       nlohmann::json fields = nlohmann::json::object());
    // Runs the answer when the unit's script says, on its thread.
    static void Answer(const UnitScript& script, std::function<void()> answer);
    // Runs on the script's thread now (an SDK thread is joined before this returns).
    static void OnScriptThread(const UnitScript& script, const std::function<void()>& action);

    // Puts the unit's ad on screen (or fails to, as scripted); mainThread
    // overrules the script's thread for the ad's events.
    static void Show(const std::string& sdk, const std::string& unitId, ShowCallbacks callbacks,
                     bool mainThread = false);
    // The unit id of the ad on screen.
    static std::optional<std::string> Showing();
    static std::string ShowingSdk();
    // A click on the ad itself, and on its close button (back does the same).
    static void ClickShown();
    static void CloseShown();

    static std::string filePath();
    static void SetFilePath(std::string path);
    static void ResetForTests();
};

} // namespace Engine::Sdk::Ads
