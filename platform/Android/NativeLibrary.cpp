/*
 * Maps a library and entry name to a function in one mutex-guarded table. The built-in entries are
 * loaded on first use, and Call looks up an entry there and runs it on the caller's thread.
 */
#include "platform/Android/NativeLibrary.h"

#include <mutex>

#include "platform/Android/StandIns.h"
#include "platform/Core/Debug.h"

namespace Engine::Android {
namespace {

struct Table {
    std::mutex lock;
    bool builtInsDone = false;
    std::map<std::string, NativeLibrary::Entry> entries;
};

Table& Entries() {
    static Table t;
    return t;
}

// The caller must hold the lock. Loading before any Define keeps a built-in from replacing a later
// definition.
void EnsureBuiltIns(Table& t) {
    if (t.builtInsDone) return;
    t.builtInsDone = true;
    for (auto& [key, body] : BuiltInNativeEntries()) t.entries[key] = std::move(body);
}

std::string Key(const std::string& library, const std::string& entry) { return library + "::" + entry; }

} // namespace

void NativeLibrary::Call(const std::string& library, const std::string& entry, const std::any& argument) {
    Entry body;
    {
        auto& t = Entries();
        std::lock_guard lock(t.lock);
        EnsureBuiltIns(t);
        auto it = t.entries.find(Key(library, entry));
        // Copied so that the entry runs after the lock is released; it may then use Call or Define
        // itself without deadlocking.
        if (it != t.entries.end()) body = it->second;
    }
    // An entry defined with an empty function is reported like an unknown one.
    if (!body) {
        Debug::LogWarning("NativeLibrary.Call: no entry " + entry + " in " + library);
        return;
    }
    body(argument);
}

void NativeLibrary::Define(const std::string& library, const std::string& entry, Entry body) {
    auto& t = Entries();
    std::lock_guard lock(t.lock);
    EnsureBuiltIns(t);
    t.entries[Key(library, entry)] = std::move(body);
}

void NativeLibrary::ResetForTests() {
    auto& t = Entries();
    std::lock_guard lock(t.lock);
    t.entries.clear();
    t.builtInsDone = false;
    EnsureBuiltIns(t);
}

} // namespace Engine::Android
