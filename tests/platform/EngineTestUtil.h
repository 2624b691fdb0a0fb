/*
 * Gives engine tests a record of what happened: a component that notes the hooks called on it, and
 * a scoped listener that gathers errors and warnings. The hook log is one static list shared by
 * all recorders, so a test sees the order of calls across objects and can take the log after each
 * phase.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Core/Debug.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/SceneObject.h"

// Every hook call as "<object>.<hook>", in order, for the whole test.
inline std::vector<std::string>& HookLog() {
    // Lives as long as the process, so entries one test leaves behind are still there for the
    // next.
    static std::vector<std::string> log;
    return log;
}

// Returns the log since the last call and clears it.
inline std::vector<std::string> TakeLog() {
    auto out = HookLog();
    HookLog().clear();
    return out;
}

class Recorder : public Engine::Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnPreCull() override { Note("OnPreCull"); }
    void OnWillRenderObject() override { Note("OnWillRenderObject"); }
    void OnPostRender() override { Note("OnPostRender"); }

    // Replaces the name in the log; while it is empty, name() is used.
    std::string label;
    void Note(const std::string& what) { HookLog().push_back((label.empty() ? name() : label) + "." + what); }
};

// Collects error and exception lines logged while it lives.
class LogCapture {
public:
    LogCapture() {
        // The listener captures this, so the object has to stay in place until its destructor
        // removes the listener.
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            if (t == Engine::LogType::Error || t == Engine::LogType::Exception) errors.push_back(m);
            if (t == Engine::LogType::Warning) warnings.push_back(m);
        });
    }
    ~LogCapture() { Engine::Debug::RemoveListener(id_); }
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    int id_;
};

// Builds an expected log from literals, ready to compare with what TakeLog returns.
inline std::vector<std::string> V(std::initializer_list<const char*> items) {
    return std::vector<std::string>(items.begin(), items.end());
}
