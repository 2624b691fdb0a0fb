/*
 * Turns one frame's keyboard state into a list of commands for the main screen, and holds the help
 * text that describes the keys. Reading keeps nothing between calls: the keys that went down this
 * frame choose the commands, and the keys held now decide which modifiers apply. The tests and the
 * help text are written out separately, so a changed key has to be changed in both.
 */
#include "app/Interface/MainScreenKeys.h"

namespace Morvane::Noctilo {

using Key = Engine::InputDevices::Key;

std::vector<MainScreenKeys::Command> MainScreenKeys::Read(const Engine::InputDevices::Keyboard& keyboard,
                                                          bool textFocus) {
    std::vector<Command> commands;
    if (textFocus) return commands;
    const auto& down = keyboard.pressedThisFrame;
    auto pressed = [&](Key k) { return down.count(k) > 0; };
    // Modifiers come from the held keys, because Ctrl or Shift may have gone down some frames
    // before the letter. Alt and Meta count as one modifier, so Meta+N is left alone just as Alt+N
    // is.
    const bool ctrl = keyboard.held.count(Key::Ctrl) > 0;
    const bool shift = keyboard.held.count(Key::LeftShift) > 0 || keyboard.held.count(Key::RightShift) > 0;
    const bool alt = keyboard.held.count(Key::Alt) > 0 || keyboard.held.count(Key::Meta) > 0;
    // Plain letters act only without modifiers, so Ctrl+N or Alt+T stay free for the desktop.
    const bool plain = !ctrl && !alt;
    // One test covers both shortcuts, so pressing them in the same frame asks for the search once.
    // Shift is not looked at for the slash, nor for Return and the brackets below.
    if ((ctrl && !shift && pressed(Key::F)) || (plain && pressed(Key::Slash))) commands.push_back(Command::Search);
    if (pressed(Key::F10)) commands.push_back(Command::Menu);
    if (plain && pressed(Key::Return)) commands.push_back(Command::Info);
    if (plain && !shift && pressed(Key::N)) commands.push_back(Command::Now);
    if (plain && !shift && pressed(Key::T)) commands.push_back(Command::TimePicker);
    // The shift test splits the letter: T alone gives TimePicker, Shift+T gives TimePanel, and no
    // press gives both.
    if (plain && shift && pressed(Key::T)) commands.push_back(Command::TimePanel);
    if (plain && shift && pressed(Key::L)) commands.push_back(Command::PlacePanel);
    if (plain && pressed(Key::LeftBracket)) commands.push_back(Command::StepBack);
    if (plain && pressed(Key::RightBracket)) commands.push_back(Command::StepForward);
    if (plain && !shift && pressed(Key::S)) commands.push_back(Command::Sensor);
    if (plain && !shift && pressed(Key::C)) commands.push_back(Command::CameraPicture);
    if (plain && !shift && pressed(Key::P)) commands.push_back(Command::Astrophoto);
    // Ctrl makes plain false, so Ctrl+Shift+S gives Share without Sensor, while S alone gives
    // Sensor without Share.
    if (ctrl && shift && !alt && pressed(Key::S)) commands.push_back(Command::Share);
    if (pressed(Key::F11)) commands.push_back(Command::FullScreen);
    if (ctrl && !shift && pressed(Key::Q)) commands.push_back(Command::Quit);
    return commands;
}

// Also lists keys that Read does not handle, such as Escape, the Menu key and the arrows.
const char* MainScreenKeys::HelpText() {
    return "Keys in the window:\n"
           "  Escape               back: closes the alert or panel on top; on the bare sky\n"
           "                       clears nothing and keeps the window open\n"
           "  Ctrl+F or /          search\n"
           "  F10 or Menu          settings menu\n"
           "  Return               information on the selected object\n"
           "  N                    back to now\n"
           "  T                    open or close the time picker\n"
           "  Shift+T              set the date and time on drums\n"
           "  Shift+L              set the place's latitude and longitude on drums\n"
           "  [ and ]              one step of the time picker's unit back or ahead\n"
           "  S                    sensor mode\n"
           "  C                    in sensor mode: the camera picture behind the sky\n"
           "  P                    the astrophoto screen\n"
           "  Ctrl+Shift+S         share a picture of the sky\n"
           "  F11                  full screen\n"
           "  Ctrl+Q               quit\n"
           "  arrows, + and -, Home, wheel   pan, zoom, zoom out\n";
}

} // namespace Morvane::Noctilo
