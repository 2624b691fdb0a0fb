#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "common/Interface/Controls/Colored.h"
#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Gui/GuiTextField.h"

namespace Engine {
class Font;
}

namespace Morvane::Interface {

class Button;
class SpriteText;

// The toolkit's single-line text input. On this platform it is drawn by the
// immediate-mode pass after the cameras (a native view has no stand-in
// here): typed text, input-method composition, caret and selection come from
// the keyboard device. It owns an optional clear button and placeholder and
// keeps to a limit counted in UTF-16 units. Events arrive on the main thread,
// through the dispatcher. Main thread only.
class EditText : public Colored {
public:
    enum ReturnKeyType { Search = 0, Send = 1, Done = 2, Go = 3 };
    enum TextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
    enum KeyboardColorType { DefaultColor = 0, Dark = 1, Light = 2 };

    using OnTextChangedDelegate = Event<EditText*, std::string>;
    using OnFocusChangedDelegate = Event<EditText*, bool, bool>; // who, on, native
    using OnReturnDelegate = std::function<bool(EditText*)>;

    // Font families the field's users may name.
    static constexpr const char* baseFontArial = "arial";
    static constexpr const char* baseFontHelvetica = "helvetica";
    static constexpr const char* baseFontTahoma = "tahoma";
    static constexpr const char* baseFontVerdana = "verdana";
    static constexpr const char* baseFontTimes = "times";
    static constexpr const char* baseFontTimesNewRoman = "times new roman";
    static constexpr const char* baseFontPalatino = "palatino";
    static constexpr const char* baseFontGeorgia = "georgia";
    static constexpr const char* baseFontBaskerville = "baskerville";
    static constexpr const char* baseFontCourier = "courier";
    static constexpr const char* baseFontCourierNew = "courier new";
    static constexpr const char* baseFontIOSHelveticaNeue = "Helvetica Neue";
    static constexpr const char* baseFontAndroidCasual = "casual";
    static constexpr const char* baseFontAndroidCursive = "cursive";
    static constexpr const char* baseFontAndroidMonospace = "monospace";
    static constexpr const char* baseFontAndroidSansSerif = "sans-serif";
    static constexpr const char* baseFontAndroidSansSerifBlack = "sans-serif-black";
    static constexpr const char* baseFontAndroidSansSerifCondensed = "sans-serif-condensed";
    static constexpr const char* baseFontAndroidSansSerifCondensedLight = "sans-serif-condensed-light";
    static constexpr const char* baseFontAndroidSansSerifLight = "sans-serif-light";
    static constexpr const char* baseFontAndroidSansSerifMedium = "sans-serif-medium";
    static constexpr const char* baseFontAndroidSansSerifSmallcaps = "sans-serif-smallcaps";
    static constexpr const char* baseFontAndroidSansSerifThin = "sans-serif-thin";
    static constexpr const char* baseFontAndroidSerif = "serif";
    static constexpr const char* baseFontAndroidSerifMonospace = "serif-monospace";

    OnTextChangedDelegate OnTextChanged;
    OnTextChangedDelegate OnTextChangedByUser;
    OnFocusChangedDelegate OnFocusChanged;
    OnReturnDelegate OnReturn;
    Button* clearButton = nullptr;
    SpriteText* placeHolder = nullptr;
    bool enablePlaceholderOnStart = true;
    std::string fontNameIOS, fontNameAndroid;
    bool bold = false;
    float textSize = 20;        // points
    int32_t maxCharacters = -1; // UTF-16 units; -1 for no limit
    ReturnKeyType returnKeyType = Search;
    bool numeric = false;
    TextAutocorrectionType autocorrection = Default;
    float textSizeInPixels = 0;
    Engine::Rect editRect; // pixels from the screen's top-left
    std::string editString, prevString;
    bool editActive = false;
    bool viaGUI = true;
    std::shared_ptr<Engine::Font> GUIfont;
    bool isFocus = false;
    KeyboardColorType keyboardColor = DefaultColor;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnGetFocus() override;
    void OnLoseFocus() override;
    bool TakesText() const override { return editActive; }
    void OnLayout() override;
    // The immediate-mode step: keys, typed text and drawing.
    void OnGUI();

    std::string GetText() const { return editString; }
    void SetText(const std::string& text);
    bool LengthExceeded(const std::string& text) const;
    void SetPlaceHolderText(const std::string& text);
    void SetTextSize(float size);
    void SetFont(const std::string& iosName, const std::string& androidName, bool isBold);
    ReturnKeyType ReturnKey() const { return returnKeyType; }
    void ReturnKey(ReturnKeyType value) { returnKeyType = value; }
    bool Numeric() const { return numeric; }
    void Numeric(bool value) { numeric = value; }
    void UpdateColor();
    void SetRect(int left, int top, int width, int height);
    void SetVisibility(bool visible) { editActive = visible; }
    void TurnKeyboard(bool on);
    bool GetFocus() const { return isFocus; }
    bool EditTextBackPressed();
    // Margins of a rectangle from the screen edges: left, top, right, bottom.
    static std::array<int, 4> Margins(int left, int top, int width, int height);
    const Engine::GuiTextField& Field() const { return field_; }
    Engine::GuiTextField& Field() { return field_; }

    void TextChangedMessageByUser(const std::string& message);
    void TextChangedMessage(const std::string& message);
    void FocusChangedMessage(bool on);
    void ReturnMessage();

private:
    Engine::GuiTextField::Style Style();
    Engine::GuiTextField field_;
    int guiStep_ = -1;
};

} // namespace Morvane::Interface
