#pragma once
// A script of steps for the shipped app running in a real window: each step waits
// for its condition, then acts, usually by pushing real SDL events (keys, clicks,
// the wheel, typed text) onto the window's queue, so they take the same path a
// user's do: the window's pump, the platform input, the touch router.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Core/Application.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Scene/Component.h"
#include "tests/app/Interface/SdlKeyEvent.h"

namespace TestSupport {

inline void PushKeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e = KeyEvent(code, down);
    SDL_PushEvent(&e);
}

// Window pixels from the top-left, as SDL reports them.
inline void PushMotion(int x, int y, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    SDL_PushEvent(&e);
}

inline void PushButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x, e.button.y = y;
    SDL_PushEvent(&e);
}

inline void PushWheel(int x, int y, float notches) {
    PushMotion(x, y, false);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.mouseX = x, e.wheel.mouseY = y;
    SDL_PushEvent(&e);
}

inline void PushText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
    SDL_PushEvent(&e);
}

// Steps in order, one a frame at most, each acting once its condition holds; a step left
// waiting longer than its frames ends the run under its name. What arrives in real time
// (a question's opening, a picture's write) is waited for, never counted in frames.
class WindowStepScript : public Engine::Component {
public:
    struct Step {
        std::string what;
        std::function<bool()> ready; // none: at once
        std::function<void()> act;
        int frames = 0;
    };
    void Then(std::string what, std::function<bool()> ready, int frames, std::function<void()> act) {
        steps_.push_back({std::move(what), std::move(ready), std::move(act), frames});
    }
    // A few frames on, for what follows an event within the frame that reads it.
    void After(int frames, std::function<void()> act) {
        auto left = std::make_shared<int>(frames);
        Then(
            "a wait", [left] { return --*left <= 0; }, frames, std::move(act));
    }
    void Press(const std::vector<SDL_Scancode>& chord) {
        Then("a key", nullptr, 0, [chord] {
            for (SDL_Scancode k : chord) PushKeyEvent(k, true);
        });
        Then("a key", nullptr, 0, [chord] {
            for (auto k = chord.rbegin(); k != chord.rend(); ++k) PushKeyEvent(*k, false);
        });
    }
    // A click at a point given in pixels from the bottom-left, as the interface counts them;
    // the pointer moves there first, as a real one would.
    void Click(std::function<Engine::Vector2()> at) {
        auto where = std::make_shared<Engine::Vector2>();
        auto top = [where] { return Engine::Screen::height() - 1 - static_cast<int>(where->y); };
        Then("a click", nullptr, 0, [at, where, top] {
            *where = at();
            PushMotion(static_cast<int>(where->x), top(), false);
        });
        Then("a click", nullptr, 0, [where, top] { PushButton(true, static_cast<int>(where->x), top()); });
        Then("a click", nullptr, 0, [where, top] { PushButton(false, static_cast<int>(where->x), top()); });
    }
    // Typed text, a few characters a frame as a quick typist's arrive.
    void Type(const std::string& utf8) {
        for (size_t i = 0; i < utf8.size();) {
            size_t n = 1;
            while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
            std::string one = utf8.substr(i, n);
            Then("typing", nullptr, 0, [one] { PushText(one); });
            i += n;
        }
    }
    void Update() override {
        ++frame;
        if (!timedOut.empty() || next_ >= steps_.size()) return;
        Step& step = steps_[next_];
        if (step.ready && !step.ready()) {
            if (++waited_ > step.frames) {
                timedOut = step.what;
                Engine::Application::Quit();
            }
            return;
        }
        waited_ = 0;
        ++next_;
        if (step.act) step.act();
    }
    bool Done() const { return next_ >= steps_.size(); }
    // Ends the script by quitting, runs the window at that size for at most maxFrames and
    // answers what the run waited too long for ("" when every step ran).
    std::string RunToTheEnd(Engine::Player& player, int width, int height, int maxFrames) {
        Then("the end", nullptr, 0, [] { Engine::Application::Quit(); });
        Engine::WindowHost::Options o;
        o.width = width;
        o.height = height;
        o.maxFrames = maxFrames;
        Engine::WindowHost::Run(player, o);
        if (timedOut.empty() && !Done()) return "the frame limit";
        return timedOut;
    }
    int frame = 0;
    std::string timedOut;

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    int waited_ = 0;
};

} // namespace TestSupport
