#include "platform/Android/JavaClassRegistry.h"

#include <mutex>

#include "platform/Android/StandIns.h"

namespace Engine::Android {
namespace {

struct Table {
    std::mutex lock;
    bool builtInsDone = false;
    std::map<std::string, std::shared_ptr<const JavaClassStandIn>> classes;
};

Table& Classes() {
    static Table t;
    return t;
}

// Called with the lock held.
void EnsureBuiltIns(Table& t) {
    // The built-ins load once, before the first change, so they cannot later overwrite a
    // replacement or bring back a class that was unregistered.
    if (t.builtInsDone) return;
    t.builtInsDone = true;
    for (auto& [name, standIn] : BuiltInStandIns())
        t.classes[name] = std::make_shared<const JavaClassStandIn>(std::move(standIn));
}

} // namespace

void JavaClassRegistry::Register(const std::string& className, JavaClassStandIn standIn) {
    auto& t = Classes();
    std::lock_guard lock(t.lock);
    EnsureBuiltIns(t);
    t.classes[className] = std::make_shared<const JavaClassStandIn>(std::move(standIn));
}

void JavaClassRegistry::Unregister(const std::string& className) {
    auto& t = Classes();
    std::lock_guard lock(t.lock);
    EnsureBuiltIns(t);
    t.classes.erase(className);
}

// The shared pointer keeps a found class alive for its holder even if it is replaced or
// unregistered afterwards.
std::shared_ptr<const JavaClassStandIn> JavaClassRegistry::Find(const std::string& className) {
    auto& t = Classes();
    std::lock_guard lock(t.lock);
    EnsureBuiltIns(t);
    auto it = t.classes.find(className);
    return it == t.classes.end() ? nullptr : it->second;
}

void JavaClassRegistry::ResetForTests() {
    auto& t = Classes();
    std::lock_guard lock(t.lock);
    // Clearing the flag along with the table is what lets EnsureBuiltIns fill it again.
    t.classes.clear();
    t.builtInsDone = false;
    EnsureBuiltIns(t);
}

} // namespace Engine::Android
