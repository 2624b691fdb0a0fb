/*
 * Checks how SDL's text and key events become keyboard state. Text being composed is kept apart
 * from typed text until a commit event moves it over, and typed text is gone at the next
 * BeginFrame. Both tests work on the shared InputDevices, so they reset it at the start and at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Input/InputDevices.h"
#include "platform/Input/SdlInput.h"

using namespace Engine;
using Key = InputDevices::Key;

TEST(SdlTextInput, TypedAndComposedTextReachTheKeyboard) {
    InputDevices::Current().Reset();
    SdlInput::Attach();
    auto& d = InputDevices::Current();
    d.textInputWanted = true;
    SdlInput::BeginFrame();
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strcpy(e.edit.text, "にほ");
    e.edit.start = 2;
    SdlInput::Handle(e, 100);
    EXPECT_EQ(d.keyboard->composition, "にほ");
    // The cursor counts characters, not bytes: the two characters take six bytes in UTF-8.
    EXPECT_EQ(d.keyboard->compositionCursor, 2);
    EXPECT_TRUE(d.keyboard->text.empty()) << "composition is not typed text yet";
    // Three commits in one frame are joined in order of arrival, so a fast typist loses nothing.
    for (const char* part : {"Hi ", "Привет ", "日本"}) {
        e = {};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed buffer, so a part must be short; the longest here takes 13 bytes
        // and a terminator.
        std::strcpy(e.text.text, part);
        SdlInput::Handle(e, 100);
    }
    EXPECT_EQ(d.keyboard->text, "Hi Привет 日本");
    EXPECT_TRUE(d.keyboard->composition.empty()) << "a commit ends the composition";
    SdlInput::BeginFrame();
    EXPECT_TRUE(d.keyboard->text.empty()) << "typed text lasts one frame";
    InputDevices::Current().Reset();
}

TEST(SdlTextInput, EditingKeysAreMappedAndRepeat) {
    InputDevices::Current().Reset();
    SdlInput::Attach();
    auto& d = InputDevices::Current();
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // Return and the keypad's Enter end up as the same key.
    for (const Case& c : {Case{SDL_SCANCODE_RETURN, Key::Return}, Case{SDL_SCANCODE_KP_ENTER, Key::Return},
                          Case{SDL_SCANCODE_TAB, Key::Tab}, Case{SDL_SCANCODE_DELETE, Key::Delete},
                          Case{SDL_SCANCODE_HOME, Key::Home}, Case{SDL_SCANCODE_END, Key::End}}) {
        SdlInput::BeginFrame();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = c.code;
        SdlInput::Handle(e, 100);
        EXPECT_EQ(d.keyboard->pressedThisFrame.count(c.key), 1u) << c.code;
        // A new frame begins first, so the count below speaks for the repeat event and not for the
        // first press.
        SdlInput::BeginFrame();
        e.key.repeat = 1;
        SdlInput::Handle(e, 100);
        EXPECT_EQ(d.keyboard->pressedThisFrame.count(c.key), 1u) << "a held key repeats " << c.code;
        // Releases the key before the next case, which may map to the same one.
        e.type = SDL_KEYUP;
        e.key.repeat = 0;
        SdlInput::Handle(e, 100);
    }
    InputDevices::Current().Reset();
}
