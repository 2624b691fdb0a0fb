/*
 * Chooses between SDL's clipboard and a static string on each call, so text stored before video
 * starts stays in the process and is not carried over.
 */
#include "platform/Input/Clipboard.h"

#include <SDL.h>

namespace Engine {

namespace {

std::string& ProcessClipboard() {
    static std::string text;
    return text;
}

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

} // namespace

std::string Clipboard::GetText() {
    if (!SystemClipboard()) return ProcessClipboard();
    char* text = SDL_GetClipboardText();
    // SDL allocates the text, so it is copied before SDL_free releases it.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void Clipboard::SetText(const std::string& utf8) {
    if (!SystemClipboard()) {
        ProcessClipboard() = utf8;
        return;
    }
    SDL_SetClipboardText(utf8.c_str());
}

} // namespace Engine
