#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "TempDir.h"
#include "platform/Storage/KeyValueStore.h"

namespace TestSupport {

// Points the application's folders at a fresh temporary home, with freshly
// opened settings stores, for the lifetime of the object.
class SettingsHome {
public:
    SettingsHome() {
        const char* old = std::getenv("NOCTILO_HOME");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        Engine::KeyValueStore::CloseAll();
        setenv("NOCTILO_HOME", dir_.Path().c_str(), 1);
    }
    ~SettingsHome() {
        Engine::KeyValueStore::CloseAll();
        if (hadOld_) setenv("NOCTILO_HOME", old_.c_str(), 1);
        else unsetenv("NOCTILO_HOME");
    }
    SettingsHome(const SettingsHome&) = delete;
    SettingsHome& operator=(const SettingsHome&) = delete;

    const std::filesystem::path& Path() const { return dir_.Path(); }
    // What a restart of the process does to the stores: drop and reopen from disk.
    static void Reopen() { Engine::KeyValueStore::CloseAll(); }

    // Runs the steps in a child process that then ends without saving or
    // running destructors, as a crash would; then reopens the stores here.
    static bool RunAndCrash(const std::function<void()>& steps) {
        pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            steps();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        Engine::KeyValueStore::CloseAll();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    TempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

} // namespace TestSupport
