/*
 * Runs a text field whose text lives in editString, with prevString as the last text already
 * reported. OnGUI applies keys to the drawing field and copies the result to editString; Update
 * sees the difference, enforces the limit and reports it as the user's change. SetText writes both
 * strings, so program changes are not taken for typing. Text and return events are queued on the
 * Dispatcher with a reference that is checked again when they run, while gaining or losing focus
 * raises its event at once.
 */
#include "common/Interface/Controls/EditText.h"

#include <algorithm>
#include <array>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/GuiPass.h"
#include "platform/Text/Font.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

namespace {

// Looks at direct children only and stops at the first with the name, even if it lacks the
// component.
template <class T>
T* ChildComponent(Engine::SceneObject* node, const char* name) {
    for (int i = 0; i < node->childCount(); ++i)
        if (node->GetChild(i)->name() == name) return node->GetChild(i)->GetComponent<T>();
    return nullptr;
}

} // namespace

void EditText::Awake() {
    Colored::Awake();
    // A field takes the click that focuses it; without this the click falls through to what lies behind.
    MouseControl(true);
    // A button assigned beforehand is kept when no child of that name yields one; the placeholder
    // below works the same way.
    if (auto* b = ChildComponent<Button>(sceneObject(), "ClearButton")) clearButton = b;
    if (clearButton) {
        // Clearing is the user's change, unlike a text the program writes.
        clearButton->OnButtonClick.Subscribe([this](Button*) {
            SetText("");
            // SetText has already made prevString equal, so Update would see no change; the user
            // event has to be sent explicitly.
            TextChangedMessageByUser("");
        });
        clearButton->alpha = 0;
    }
    if (auto* p = ChildComponent<SpriteText>(sceneObject(), "PlaceHolder")) placeHolder = p;
    if (placeHolder) placeHolder->sceneObject()->SetActive(enablePlaceholderOnStart);
    editActive = true;
    SetFont(fontNameIOS, fontNameIOS, bold);
    SetTextSize(textSize);
    UpdateColor();
    // The drawing pass calls the step outside the control's own update, so it holds a checked
    // reference, and OnDestroy removes it by its number.
    guiStep_ = Engine::GuiPass::Add([ref = Engine::Ref<EditText>(this)] {
        if (EditText* self = ref.get()) self->OnGUI();
    });
}

void EditText::OnDestroy() {
    editActive = false;
    if (guiStep_ >= 0) Engine::GuiPass::Remove(guiStep_);
    guiStep_ = -1;
    // A field destroyed while focused would otherwise leave text input switched on.
    if (isFocus) Engine::InputDevices::Current().textInputWanted = false;
}

bool EditText::LengthExceeded(const std::string& text) const {
    // A text of exactly maxCharacters units fits. Characters outside the basic plane count as two:
    // four letters and one emoji make 6 and exceed a limit of 5.
    return maxCharacters != -1 && static_cast<int64_t>(Engine::Utf16::FromUtf8(text).size()) > maxCharacters;
}

void EditText::SetText(const std::string& text) {
    // Text over the limit is refused whole, not cut; the old text stays and no event is sent.
    if (LengthExceeded(text)) return;
    // Written by the program: the next update must not report it as typed.
    editString = prevString = text;
    TextChangedMessage(text);
}

void EditText::SetPlaceHolderText(const std::string& text) {
    if (placeHolder) placeHolder->Text(text);
}

void EditText::SetTextSize(float size) {
    textSize = size;
    textSizeInPixels = size * PixelScale();
}

void EditText::SetFont(const std::string& iosName, const std::string& androidName, bool isBold) {
    fontNameIOS = iosName;
    fontNameAndroid = androidName;
    bold = isBold;
    GUIfont.reset(); // made again at the next drawing pass
}

void EditText::UpdateColor() {
    finalColor = Engine::Color(color.r * finalAlpha, color.g * finalAlpha, color.b * finalAlpha, color.a * finalAlpha);
}

void EditText::SetRect(int left, int top, int width, int height) {
    editRect = Engine::Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                            static_cast<float>(height));
}

std::array<int, 4> EditText::Margins(int left, int top, int width, int height) {
    // On a 1000 by 800 screen, left 100, top 50, width 300 and height 40 give margins 100, 50, 600
    // and 710.
    return {left, top, Engine::Screen::width() - left - width, Engine::Screen::height() - top - height};
}

// Without a software keyboard, the keyboard is the focus: on takes it, off lets it go.
void EditText::TurnKeyboard(bool on) {
    if (on && MouseManager::FocusControl() != this) MouseManager::SetFocus(this);
    // Focus is let go only if this field holds it, so switching off one field cannot take the
    // focus from another.
    if (!on && MouseManager::FocusControl() == this) MouseManager::SetFocus(nullptr);
}

// True means the key was used up here; without focus it returns false and leaves the key to
// others.
bool EditText::EditTextBackPressed() {
    if (!isFocus) return false;
    TurnKeyboard(false);
    return true;
}

void EditText::OnGetFocus() {
    isFocus = true;
    Engine::InputDevices::Current().textInputWanted = true;
    // Escape (the back key) leaves the field first, before it closes the field's panel.
    HardwareInputManager::EditTextBackPressed() = [ref = Engine::Ref<EditText>(this)] {
        return ref && ref->EditTextBackPressed();
    };
    // The last argument is false here and true in FocusChangedMessage, which tells listeners which
    // way the change came.
    OnFocusChanged.Raise(this, true, false);
}

void EditText::OnLoseFocus() {
    isFocus = false;
    Engine::InputDevices::Current().textInputWanted = false;
    HardwareInputManager::EditTextBackPressed() = nullptr;
    OnFocusChanged.Raise(this, false, false);
}

void EditText::OnLayout() {
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    // Converts from a centre origin with y up to a top-left origin with y down. On a 1000 by 800
    // screen, position (0, 100) and size 200 by 40 give left 400 and top 280.
    const float l = position.x - size.x / 2 + W / 2;
    const float t = H / 2 - (position.y + size.y / 2);
    SetRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(size.x), static_cast<int>(size.y));
}

void EditText::Update() {
    if (editString != prevString) {
        if (LengthExceeded(editString)) {
            // Only editString is put back; the next OnGUI copies it into the drawing field, which
            // still shows the rejected text.
            editString = prevString;
        } else {
            prevString = editString;
            TextChangedMessageByUser(editString);
        }
    }
    const Engine::Color want(color.r * finalAlpha, color.g * finalAlpha, color.b * finalAlpha, color.a * finalAlpha);
    const float dr = finalColor.r - want.r, dg = finalColor.g - want.g, db = finalColor.b - want.b,
                da = finalColor.a - want.a;
    // Compares squared distance, so differences below about 0.00001 do not trigger a
    // recalculation.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) UpdateColor();
    // PixelScale can change while textSize does not, so the pixel size is checked each frame.
    if (textSizeInPixels != textSize * PixelScale()) SetTextSize(textSize);
}

void EditText::TextChangedMessageByUser(const std::string& message) {
    if (LengthExceeded(message)) {
        SetText(prevString);
        return;
    }
    // Marks the text as reported, so that Update does not send it a second time.
    prevString = message;
    TextChangedMessage(message);
    // Queued after the general event from TextChangedMessage. The message is captured by value
    // because editString may change before the handler runs.
    Dispatcher::Add([ref = Engine::Ref<EditText>(this), message] {
        if (EditText* self = ref.get()) self->OnTextChangedByUser.Raise(self, message);
    });
}

void EditText::TextChangedMessage(const std::string& message) {
    Dispatcher::Add([ref = Engine::Ref<EditText>(this), message] {
        EditText* self = ref.get();
        if (!self) return;
        // The clear button and placeholder swap: text shows the button, an empty field shows the
        // placeholder. Both follow the queued message, not the current editString.
        if (self->clearButton) self->clearButton->alpha = message.empty() ? 0.0f : 1.0f;
        if (self->placeHolder) self->placeHolder->sceneObject()->SetActive(message.empty());
        self->OnTextChanged.Raise(self, message);
    });
}

void EditText::FocusChangedMessage(bool on) {
    // The flag changes at once, but the back-key hook and the event wait for the Dispatcher.
    isFocus = on;
    Dispatcher::Add([ref = Engine::Ref<EditText>(this), on] {
        EditText* self = ref.get();
        if (!self) return;
        if (on) HardwareInputManager::EditTextBackPressed() = [ref] { return ref && ref->EditTextBackPressed(); };
        else HardwareInputManager::EditTextBackPressed() = nullptr;
        self->OnFocusChanged.Raise(self, on, true);
    });
}

void EditText::ReturnMessage() {
    Dispatcher::Add([ref = Engine::Ref<EditText>(this)] {
        EditText* self = ref.get();
        if (!self) return;
        // Without a handler, Return gives up the focus; a handler that returns false keeps the
        // field focused.
        if (!self->OnReturn || self->OnReturn(self)) self->TurnKeyboard(false);
    });
}

Engine::GuiTextField::Style EditText::Style() {
    const std::string& family = fontNameAndroid.empty() ? fontNameIOS : fontNameAndroid;
    const int px = static_cast<int>(textSize * PixelScale());
    // The font is made once and kept until SetFont clears it. A later size change only alters the
    // style's fontSize, held to at least 1.
    if (!GUIfont) {
        GUIfont = family.empty() ? Engine::Font::Default()
                                 : Engine::Font::CreateDynamicFontFromOSFont(family, std::max(1, px));
    }
    Engine::GuiTextField::Style s;
    s.font = GUIfont;
    s.fontSize = std::max(1, px);
    s.textColor = s.cursorColor = color;
    return s;
}

void EditText::OnGUI() {
    if (!editActive) return;
    const bool focused = MouseManager::FocusControl() == this;
    auto& devices = Engine::InputDevices::Current();
    // Must come before the input: otherwise a key would be applied to the old text and the result
    // would overwrite what SetText wrote.
    if (field_.Text() != editString) field_.SetText(editString);
    if (focused && devices.keyboard) {
        if (devices.keyboard->pressedThisFrame.count(Engine::InputDevices::Key::Return)) ReturnMessage();
        if (field_.ApplyInput(*devices.keyboard)) editString = field_.Text();
    }
    // The pass draws in pixels from the bottom-left; the field's rectangle is kept from the top-left.
    const float H = static_cast<float>(Engine::Screen::height());
    // Flips the y axis: with H 800, a rectangle at top 280 and height 40 has its bottom edge at
    // 480.
    Engine::Rect r(editRect.x, H - editRect.y - editRect.height, editRect.width, editRect.height);
    field_.Draw(r, Style(), focused, Engine::Time::realtimeSinceStartup());
}

} // namespace Morvane::Interface
