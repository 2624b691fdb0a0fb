/*
 * Fills the component registry with the interface types, giving each a name and the keys that JSON
 * data may set on it. Inherit links a type to its base's entry, so a key is listed once, on the
 * type that owns it. Plain members are registered by member pointer; anchors, fonts, shaders and
 * pointers to other parts bring their own read function, mostly with a copy function beside it.
 * Register runs the groups in an order that puts every base ahead of the types that inherit it.
 */
#include "common/Interface/InterfaceTypes.h"

#include <map>
#include <memory>
#include <string>

#include "common/Interface/Blur/BlurManager.h"
#include "common/Interface/Blur/BluredInterfaceDynamicObject.h"
#include "common/Interface/Controls/AnimatedDynamicButton.h"
#include "common/Interface/Controls/AnimatedTabControl.h"
#include "common/Interface/Controls/BaseDynamicButton.h"
#include "common/Interface/Controls/BaseGridControl.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Interface/Controls/BridgeControl.h"
#include "common/Interface/Controls/Bubble.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/ButtonHint.h"
#include "common/Interface/Controls/ButtonHintsScript.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/CroppedSprite.h"
#include "common/Interface/Controls/CrossedText.h"
#include "common/Interface/Controls/CurveRoll.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/DynamicButton.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/FadeClippingPanel.h"
#include "common/Interface/Controls/GalleryPicture.h"
#include "common/Interface/Controls/Grid.h"
#include "common/Interface/Controls/GridControl.h"
#include "common/Interface/Controls/HrefButton.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/ListItemNested.h"
#include "common/Interface/Controls/LoadMoreListItem.h"
#include "common/Interface/Controls/MaskedSprite.h"
#include "common/Interface/Controls/PanelMenuFade.h"
#include "common/Interface/Controls/PointerFields.h"
#include "common/Interface/Controls/PortionsControl.h"
#include "common/Interface/Controls/ProportionFitter.h"
#include "common/Interface/Controls/RangeSlider.h"
#include "common/Interface/Controls/SafeZoneControl.h"
#include "common/Interface/Controls/ScrollView.h"
#include "common/Interface/Controls/ScrollingText.h"
#include "common/Interface/Controls/ShaderFields.h"
#include "common/Interface/Controls/SimpleGridControl.h"
#include "common/Interface/Controls/SimpleWaitWheel.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteRepeat.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Controls/TextButton.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Controls/TimePickView.h"
#include "common/Interface/Controls/TwoButtonsContainer.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Panel.h"
#include "common/Interface/PanelManager.h"
#include "common/Interface/ScalingPanel.h"
#include "common/Interface/SharingCardHost.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/Font.h"

namespace Morvane::Interface {

namespace {

using Engine::ComponentRegistry;
using Engine::FieldContext;
using Engine::Json;

// An anchor pair as [x, y], each a number 0..4 or its name.
bool ReadAnchor(Control& c, const Json& j, FieldContext& ctx) {
    // Built once, on the first call. The values come from the Control enumerators, so a name keeps
    // its meaning if their numbers change.
    static const std::map<std::string, int> names = {{"MIN_SIDE", Control::MIN_SIDE},
                                                     {"MAX_SIDE", Control::MAX_SIDE},
                                                     {"BOTH_SIDE", Control::BOTH_SIDE},
                                                     {"CENTER", Control::CENTER},
                                                     {"RATIO", Control::RATIO}};
    // The shape is checked first, because the loop below reads j[0] and j[1] without looking at
    // the size again.
    if (!j.is_array() || j.size() != 2) {
        ctx.Error("expected [x, y]");
        return false;
    }
    // Filled aside and assigned only at the end: with ["CENTER", 9] the first entry passes and the
    // second fails, and the control keeps its old anchor whole.
    std::array<int, 2> out{};
    for (size_t i = 0; i < 2; ++i) {
        // The string test stands before the conversion, so a number is never read as a string.
        // Names and numbers may be mixed, as in ["MIN_SIDE", 2].
        if (j[i].is_string() && names.count(j[i].get<std::string>())) {
            out[i] = names.at(j[i].get<std::string>());
        } else if (j[i].is_number_integer() && j[i].get<int>() >= Control::MIN_SIDE &&
                   j[i].get<int>() <= Control::RATIO) {
            // Only whole numbers within the enumerator range arrive here; 1.5 and the string "1"
            // both end in the error branch.
            out[i] = j[i].get<int>();
        } else {
            // The value is written out as JSON, so the message shows which of the two entries was
            // refused.
            ctx.Error("unknown anchor " + j[i].dump());
            return false;
        }
    }
    c.Anchor = out;
    return true;
}

// A system font family by name, one shared font per family.
std::shared_ptr<Engine::Font> FamilyFont(const std::string& family) {
    // Weak pointers let a font go when its last user does. Two labels naming "DejaVu Sans" share
    // one font; after both are gone the entry is expired, and the next request creates the font
    // again. The map has no lock, so calls must not overlap.
    static std::map<std::string, std::weak_ptr<Engine::Font>> fonts;
    if (family.empty() || family == "default") return Engine::Font::Default();
    // For a new family the index operator adds an empty entry, whose lock gives null, so a first
    // request and an expired font take the same path.
    if (auto f = fonts[family].lock()) return f;
    // The size is fixed at 16 and not part of the key, so labels of different sizes still share
    // the font. A null result is stored as an empty entry and is tried again on the next request.
    auto f = Engine::Font::CreateDynamicFontFromOSFont(family, 16);
    fonts[family] = f;
    return f;
}

// Runs before the other groups, since nearly every type below inherits Control or Colored,
// directly or through another base.
void RegisterControl() {
    // Anchor needs its own reader because data may name the sides. Its copy function ignores the
    // copy map: an anchor is two plain numbers and refers to no other object.
    ComponentRegistry::Register<Control>("Morvane.Interface.Control")
        .Field(
            "Anchor", [](Control& c, const Json& j, FieldContext& ctx) { return ReadAnchor(c, j, ctx); },
            [](const Control& s, Control& d, const Engine::CopyMap&) { d.Anchor = s.Anchor; })
        .Field("DesignSize", &Control::DesignSize)
        .Field("InitialSize", &Control::InitialSize)
        .Field("BorderMin", &Control::BorderMin)
        .Field("BorderMax", &Control::BorderMax)
        .Field("keepProportions", &Control::keepProportions)
        .Field("roundPixel", &Control::roundPixel)
        .Field("alpha", &Control::alpha)
        .Field("relativeScale", &Control::relativeScale)
        .Field("forcedScale", &Control::forcedScale)
        .Field("mouseControl", &Control::mouseControl)
        .Field("_moveSensitivity", &Control::_moveSensitivity);
    // The keys for tinting live here, so sprites, labels, crossed text, edit texts and text drums
    // get color and colorTag without listing them again.
    ComponentRegistry::Register<Colored>("Morvane.Interface.Colored")
        .Inherit<Control>()
        .Field("color", &Colored::color)
        .Field("colorTag", &Colored::colorTag);
}

// The longest chain here is MaskedSprite, Sprite9, SpriteBase, Colored, Control. A masked sprite
// can thus take Anchor, color, uv_left and BorderLeft as well as its own mask keys.
void RegisterSprites() {
    ComponentRegistry::Register<SpriteBase>("Morvane.Interface.SpriteBase")
        .Inherit<Colored>()
        .Field("uv_left", &SpriteBase::uv_left)
        .Field("uv_top", &SpriteBase::uv_top)
        .Field("uv_width", &SpriteBase::uv_width)
        .Field("uv_height", &SpriteBase::uv_height)
        .Field("uv_size", &SpriteBase::uv_size)
        .Field("material", &SpriteBase::material)
        .Field("optionalTexture", &SpriteBase::optionalTexture)
        .Field("textureName", &SpriteBase::textureName)
        .Field("textureFolder", &SpriteBase::textureFolder)
        .Field("uvScale", &SpriteBase::uvScale);
    // Adds no key, but needs an entry to be named in data and to serve as the base of SpriteRepeat
    // and SimpleWaitWheel.
    ComponentRegistry::Register<Sprite>("Morvane.Interface.Sprite").Inherit<SpriteBase>();
    ComponentRegistry::Register<SpriteRepeat>("Morvane.Interface.SpriteRepeat")
        .Inherit<Sprite>()
        .Field("space", &SpriteRepeat::space);
    // Hangs from SpriteBase, not from Sprite: a key added to Sprite would not reach this type or
    // MaskedSprite.
    ComponentRegistry::Register<Sprite9>("Morvane.Interface.Sprite9")
        .Inherit<SpriteBase>()
        .Field("BorderLeft", &Sprite9::BorderLeft)
        .Field("BorderRight", &Sprite9::BorderRight)
        .Field("BorderTop", &Sprite9::BorderTop)
        .Field("BorderBottom", &Sprite9::BorderBottom);
    // The mask has its own window and borders beside the inherited ones. The prefixes keep the
    // keys apart: uv_left moves the picture's window, mask_uv_left the mask's.
    ComponentRegistry::Register<MaskedSprite>("Morvane.Interface.MaskedSprite")
        .Inherit<Sprite9>()
        .Field("mask_uv_left", &MaskedSprite::mask_uv_left)
        .Field("mask_uv_top", &MaskedSprite::mask_uv_top)
        .Field("mask_uv_width", &MaskedSprite::mask_uv_width)
        .Field("mask_uv_height", &MaskedSprite::mask_uv_height)
        .Field("mask_uv_size", &MaskedSprite::mask_uv_size)
        .Field("MaskBorderLeft", &MaskedSprite::MaskBorderLeft)
        .Field("MaskBorderRight", &MaskedSprite::MaskBorderRight)
        .Field("MaskBorderTop", &MaskedSprite::MaskBorderTop)
        .Field("MaskBorderBottom", &MaskedSprite::MaskBorderBottom);
}

// Must run before the groups for small controls, lists and dynamic buttons, which build on Button
// and ClippingPanel.
void RegisterButtonsAndLayouts() {
    // Button, ButtonDisabled and CheckBox have no keys of their own; their entries make the names
    // known and pass on what Control offers.
    ComponentRegistry::Register<Button>("Morvane.Interface.Button").Inherit<Control>();
    ComponentRegistry::Register<ButtonDisabled>("Morvane.Interface.ButtonDisabled").Inherit<Button>();
    ComponentRegistry::Register<CheckBox>("Morvane.Interface.CheckBox").Inherit<Button>();
    ComponentRegistry::Register<Switcher>("Morvane.Interface.Switcher").Inherit<Button>().Field("On", &Switcher::On);
    // The keys keep the leading underscore of the members, so data has to spell "_destination" and
    // not "destination".
    ComponentRegistry::Register<BridgeControl>("Morvane.Interface.BridgeControl")
        .Inherit<Control>()
        .Field("_destination", &BridgeControl::_destination)
        .Field("_defaultDestination", &BridgeControl::_defaultDestination)
        .Field("_actionType", &BridgeControl::_actionType);
    // FadeClippingPanel, registered in a later group, takes layerName and depth from this entry.
    ComponentRegistry::Register<ClippingPanel>("Morvane.Interface.ClippingPanel")
        .Inherit<Control>()
        .Field("layerName", &ClippingPanel::layerName)
        .Field("depth", &ClippingPanel::depth);
    ComponentRegistry::Register<PortionsControl>("Morvane.Interface.PortionsControl")
        .Inherit<Control>()
        .Field("_portions", &PortionsControl::_portions);
    ComponentRegistry::Register<ProportionFitter>("Morvane.Interface.ProportionFitter")
        .Inherit<Control>()
        .Field("aspectMode", &ProportionFitter::aspectMode)
        .Field("aspectRatio", &ProportionFitter::aspectRatio);
    // Registration only carries values: nothing here checks _automatic against the four forced
    // zones, so data may set them together.
    ComponentRegistry::Register<SafeZoneControl>("Morvane.Interface.SafeZoneControl")
        .Inherit<Control>()
        .Field("_automatic", &SafeZoneControl::_automatic)
        .Field("_forcedLeftSafeZone", &SafeZoneControl::_forcedLeftSafeZone)
        .Field("_forcedRightSafeZone", &SafeZoneControl::_forcedRightSafeZone)
        .Field("_forcedTopSafeZone", &SafeZoneControl::_forcedTopSafeZone)
        .Field("_forcedBottomSafeZone", &SafeZoneControl::_forcedBottomSafeZone);
    ComponentRegistry::Register<CurveRoll>("Morvane.Interface.CurveRoll")
        .Inherit<Control>()
        .Field("VisibleCount", &CurveRoll::VisibleCount)
        .Field("ColliderMargin", &CurveRoll::ColliderMargin);
    // The registered name follows the type's own namespace and has no "Interface" part, unlike its
    // neighbours. Data must use it in just this form.
    ComponentRegistry::Register<Noctilo::BaseInterfaceScript>("Morvane.Noctilo.BaseInterfaceScript").Inherit<Control>();
}

// Two keys of the label, "fontMaterial" and "font", write into the same nested font value, so
// their readers and the single copy function have to be changed together.
void RegisterLabel() {
    // Most keys repeat the member's name, but "characterSizeTag" stands for _characterSizeTag. The
    // string is what data refers to, so renaming a member must leave the key as it is.
    ComponentRegistry::Register<SpriteText>("Morvane.Interface.SpriteText")
        .Inherit<Colored>()
        .Field("_text", &SpriteText::_text)
        .Field("lineSpacing", &SpriteText::lineSpacing)
        .Field("horizontalAlignment", &SpriteText::horizontalAlignment)
        .Field("HasVerticalLimit", &SpriteText::HasVerticalLimit)
        .Field("_expectedWidth", &SpriteText::_expectedWidth)
        .Field("_expectedHeight", &SpriteText::_expectedHeight)
        .Field("tabSize", &SpriteText::tabSize)
        .Field("multiline", &SpriteText::multiline)
        .Field("ShouldResizeToFit", &SpriteText::ShouldResizeToFit)
        .Field("IsSimple", &SpriteText::IsSimple)
        .Field("TruncateMode", &SpriteText::TruncateMode)
        .Field("_minCharacterSize", &SpriteText::_minCharacterSize)
        .Field("characterSize", &SpriteText::characterSize)
        .Field("characterSizeTag", &SpriteText::_characterSizeTag)
        .Field("richText", &SpriteText::richText)
        .Field("fontMaterial",
               [](SpriteText& t, const Json& j, FieldContext& ctx) {
                   // A member pointer cannot reach a member inside the nested font, so the codec
                   // for materials is called by hand. No copy function is given here: the one for
                   // "font" below copies the whole nested value, material included.
                   return Engine::FieldCodec<std::shared_ptr<Engine::Material>>::Read(j, t.font.material, ctx);
               })
        // A system font family ("DejaVu Sans"); "default" or "" is the shared default font.
        .Field(
            "font",
            [](SpriteText& t, const Json& j, FieldContext& ctx) {
                // Checked before the conversion; a number or null in place of a name is reported
                // and leaves the label's font alone.
                if (!j.is_string()) {
                    ctx.Error("expected a font family name");
                    return false;
                }
                // Only the font inside the nested value is replaced, so a material read from
                // "fontMaterial" survives whichever of the two keys is read first.
                t.font.font = FamilyFont(j.get<std::string>());
                // A family for which no font could be made counts as a failed read.
                return t.font.font != nullptr;
            },
            [](const SpriteText& s, SpriteText& d, const Engine::CopyMap&) { d.font = s.font; });
    // Takes the label's font handling along through SpriteText, so only the scrolling keys are
    // listed.
    ComponentRegistry::Register<ScrollingText>("Morvane.Interface.ScrollingText")
        .Inherit<SpriteText>()
        .Field("_leftFadeBorder", &ScrollingText::_leftFadeBorder)
        .Field("_rightFadeBorder", &ScrollingText::_rightFadeBorder)
        .Field("_spaces", &ScrollingText::_spaces)
        .Field("_scrollSpeed", &ScrollingText::_scrollSpeed)
        .Field("_waitTime", &ScrollingText::_waitTime);
}

void RegisterSmallControls() {
    // The key is "MinWidth" while the member is _minWidth; data written with the member's name
    // would not match.
    ComponentRegistry::Register<TextButton>("Morvane.Interface.TextButton")
        .Inherit<Button>()
        .Field("MinWidth", &TextButton::_minWidth);
    ComponentRegistry::Register<TwoButtonsContainer>("Morvane.Interface.TwoButtonsContainer")
        .Inherit<Control>()
        .Field("_buttonWidthMax", &TwoButtonsContainer::_buttonWidthMax)
        .Field("_spaceBetweenButtons", &TwoButtonsContainer::_spaceBetweenButtons);
    // Despite its name this inherits Control and not SpriteBase, so keys such as uv_left, material
    // or color are not part of its entry.
    ComponentRegistry::Register<CroppedSprite>("Morvane.Interface.CroppedSprite")
        .Inherit<Control>()
        .Field("textureAspect", &CroppedSprite::textureAspect)
        .Field("CropMode", &CroppedSprite::CropMode);
    // The three types from here on have no keys of their own. CrossedText still differs from the
    // other two, as it gets the colour keys from Colored.
    ComponentRegistry::Register<CrossedText>("Morvane.Interface.CrossedText").Inherit<Colored>();
    ComponentRegistry::Register<Bubble>("Morvane.Interface.Bubble").Inherit<Control>();
    ComponentRegistry::Register<SharingCardHost>("Morvane.Interface.SharingCardHost").Inherit<Control>();
    // The shader goes through a reader and a copier made for the same member. If the two named
    // different members, loading would fill one and copying another.
    ComponentRegistry::Register<FadeClippingPanel>("Morvane.Interface.FadeClippingPanel")
        .Inherit<ClippingPanel>()
        .Field("fadeShader", ShaderField(&FadeClippingPanel::fadeShader), ShaderCopy(&FadeClippingPanel::fadeShader))
        .Field("topFade", &FadeClippingPanel::topFade)
        .Field("bottomFade", &FadeClippingPanel::bottomFade)
        .Field("leftFade", &FadeClippingPanel::leftFade)
        .Field("rightFade", &FadeClippingPanel::rightFade);
}

// TabControl is registered in this group, so it must run before the one holding
// AnimatedTabControl.
void RegisterInputControls() {
    ComponentRegistry::Register<Slider>("Morvane.Interface.Slider")
        .Inherit<Control>()
        .Field("Progress", &Slider::Progress)
        .Field("horizontal", &Slider::horizontal);
    // Does not inherit Slider, which is why "horizontal" is listed again and why "Progress" is not
    // a key of a range slider.
    ComponentRegistry::Register<RangeSlider>("Morvane.Interface.RangeSlider")
        .Inherit<Control>()
        .Field("horizontal", &RangeSlider::horizontal);
    // Carries a second window under the back_ prefix beside the uv_ keys it inherits from
    // SpriteBase; the two sets are independent.
    ComponentRegistry::Register<Spinner>("Morvane.Interface.Spinner")
        .Inherit<SpriteBase>()
        .Field("repeat_pos", &Spinner::repeat_pos)
        .Field("back_uv_left", &Spinner::back_uv_left)
        .Field("back_uv_top", &Spinner::back_uv_top)
        .Field("back_uv_width", &Spinner::back_uv_width)
        .Field("back_uv_height", &Spinner::back_uv_height)
        .Field("borderCatchRange", &Spinner::borderCatchRange)
        .Field("borderReturnTime", &Spinner::borderReturnTime)
        .Field("discretization", &Spinner::discretization);
    // Selected also reaches AnimatedTabControl, which does not repeat it.
    ComponentRegistry::Register<TabControl>("Morvane.Interface.TabControl")
        .Inherit<Control>()
        .Field("Selected", &TabControl::Selected);
    // Inherits Colored, not SpriteText, so the label's keys such as _text, font or characterSize
    // do not apply; the text size has its own key, textSize.
    ComponentRegistry::Register<EditText>("Morvane.Interface.EditText")
        .Inherit<Colored>()
        .Field("enablePlaceholderOnStart", &EditText::enablePlaceholderOnStart)
        .Field("bold", &EditText::bold)
        .Field("textSize", &EditText::textSize)
        .Field("numeric", &EditText::numeric);
    // The font here is a direct member and not part of a nested value as in the label. The
    // material can therefore go by member pointer, and the font's copy function copies the font
    // alone.
    ComponentRegistry::Register<Alerts::TextDrum>("Morvane.Interface.Alerts.TextDrum")
        .Inherit<Colored>()
        .Field("fontSize", &Alerts::TextDrum::fontSize)
        .Field("fontSizeTag", &Alerts::TextDrum::fontSizeTag)
        .Field("itemHeight", &Alerts::TextDrum::itemHeight)
        .Field("drumRadius", &Alerts::TextDrum::drumRadius)
        .Field("MinIndex", &Alerts::TextDrum::MinIndex)
        .Field("MaxIndex", &Alerts::TextDrum::MaxIndex)
        .Field("material", &Alerts::TextDrum::material)
        // A system font family, as for the text sprites.
        .Field(
            "font",
            [](Alerts::TextDrum& d, const Json& j, FieldContext& ctx) {
                // The same rule as for labels: a value that is not a string is reported and the
                // drum's font stays unchanged.
                if (!j.is_string()) {
                    ctx.Error("expected a font family name");
                    return false;
                }
                // Uses the same cache as the labels, so a drum and a label naming one family hold
                // the same font object.
                d.font = FamilyFont(j.get<std::string>());
                return d.font != nullptr;
            },
            [](const Alerts::TextDrum& s, Alerts::TextDrum& d, const Engine::CopyMap&) { d.font = s.font; });
    // AmPm is a plain member, while "Am" is a separate key for a pointer to a part. The parts go
    // through PointerField for reading and PointerCopy for copying, and both calls on a line must
    // name the same member.
    ComponentRegistry::Register<Alerts::DrumTimePicker>("Morvane.Interface.Alerts.DrumTimePicker")
        .Inherit<Control>()
        .Field("AmPm", &Alerts::DrumTimePicker::AmPm)
        .Field("Year", PointerField(&Alerts::DrumTimePicker::Year), PointerCopy(&Alerts::DrumTimePicker::Year))
        .Field("Month", PointerField(&Alerts::DrumTimePicker::Month), PointerCopy(&Alerts::DrumTimePicker::Month))
        .Field("Day", PointerField(&Alerts::DrumTimePicker::Day), PointerCopy(&Alerts::DrumTimePicker::Day))
        .Field("Hour", PointerField(&Alerts::DrumTimePicker::Hour), PointerCopy(&Alerts::DrumTimePicker::Hour))
        .Field("Minute", PointerField(&Alerts::DrumTimePicker::Minute), PointerCopy(&Alerts::DrumTimePicker::Minute))
        .Field("Am", PointerField(&Alerts::DrumTimePicker::Am), PointerCopy(&Alerts::DrumTimePicker::Am))
        .Field("Colon", PointerField(&Alerts::DrumTimePicker::Colon), PointerCopy(&Alerts::DrumTimePicker::Colon))
        .Field("Line", PointerField(&Alerts::DrumTimePicker::Line), PointerCopy(&Alerts::DrumTimePicker::Line));
}

// Draws on three earlier groups: Button for ListItem, Sprite for SimpleWaitWheel and SpriteText
// for ButtonHint.
void RegisterListsAndPictures() {
    // The scrolling keys are kept here once; ScrollView and both grid controls receive them from
    // this entry, the second-level one by way of BaseGridControl.
    ComponentRegistry::Register<ListControl>("Morvane.Interface.ListControl")
        .Inherit<Control>()
        .Field("Dimension", &ListControl::Dimension)
        .Field("floatingHeader", &ListControl::floatingHeader)
        .Field("scrollFriction", &ListControl::scrollFriction)
        .Field("useWholePixelDisplacement", &ListControl::useWholePixelDisplacement)
        .Field("discreteMagnet", &ListControl::discreteMagnet)
        .Field("minInset", &ListControl::minInset)
        .Field("maxInset", &ListControl::maxInset);
    ComponentRegistry::Register<ScrollView>("Morvane.Interface.ScrollView").Inherit<ListControl>();
    ComponentRegistry::Register<BaseGridControl>("Morvane.Interface.BaseGridControl").Inherit<ListControl>();
    // Lists the same three keys as SimpleGridControl below, because their nearest common base is
    // ListControl, which has none of them. A new key meant for both has to be added twice.
    ComponentRegistry::Register<Noctilo::Grid::GridControl>("Morvane.Noctilo.Grid.GridControl")
        .Inherit<BaseGridControl>()
        .Field("height", &Noctilo::Grid::GridControl::height)
        .Field("spaces", &Noctilo::Grid::GridControl::spaces)
        .Field("alignmentCenter", &Noctilo::Grid::GridControl::alignmentCenter);
    // A plain Control and not a list, so scrolling keys such as scrollFriction or minInset have no
    // place on a Grid or a GridRow.
    ComponentRegistry::Register<Grid>("Morvane.Interface.Grid")
        .Inherit<Control>()
        .Field("_heights", &Grid::_heights)
        .Field("_widths", &Grid::_widths)
        .Field("_borderTemplate", &Grid::_borderTemplate)
        .Field("_borderOffset", &Grid::_borderOffset);
    ComponentRegistry::Register<GridRow>("Morvane.Interface.GridRow").Inherit<Control>();
    ComponentRegistry::Register<Noctilo::Grid::SimpleGridControl>("Morvane.Noctilo.Grid.SimpleGridControl")
        .Inherit<ListControl>()
        .Field("height", &Noctilo::Grid::SimpleGridControl::height)
        .Field("spaces", &Noctilo::Grid::SimpleGridControl::spaces)
        .Field("alignmentCenter", &Noctilo::Grid::SimpleGridControl::alignmentCenter);
    // Mixes two kinds of key: borders, spaces and heights are plain members, while the containers,
    // texts and separators are pointers and need the PointerField and PointerCopy pair.
    ComponentRegistry::Register<ListItem>("Morvane.Interface.ListItem")
        .Inherit<Button>()
        .Field("_defaultBorder", &ListItem::_defaultBorder)
        .Field("_leftControlSpace", &ListItem::_leftControlSpace)
        .Field("_rightControlSpace", &ListItem::_rightControlSpace)
        .Field("_floatingItemHeight", &ListItem::_floatingItemHeight)
        .Field("_customHeight", &ListItem::_customHeight)
        .Field("_spaceBeforeTitle", &ListItem::_spaceBeforeTitle)
        .Field("_spaceAfterTitle", &ListItem::_spaceAfterTitle)
        .Field("_spaceAfterComment", &ListItem::_spaceAfterComment)
        .Field("_cellContainer", PointerField(&ListItem::_cellContainer), PointerCopy(&ListItem::_cellContainer))
        .Field("_descriptionContainer", PointerField(&ListItem::_descriptionContainer),
               PointerCopy(&ListItem::_descriptionContainer))
        .Field("_title", PointerField(&ListItem::_title), PointerCopy(&ListItem::_title))
        .Field("_comment", PointerField(&ListItem::_comment), PointerCopy(&ListItem::_comment))
        .Field("_description", PointerField(&ListItem::_description), PointerCopy(&ListItem::_description))
        .Field("_separatorTop", PointerField(&ListItem::_separatorTop), PointerCopy(&ListItem::_separatorTop))
        .Field("_separatorBottom", PointerField(&ListItem::_separatorBottom), PointerCopy(&ListItem::_separatorBottom));
    // ListItemNested and LoadMoreListItem take the whole of ListItem's layout keys and add none.
    ComponentRegistry::Register<ListItemNested>("Morvane.Interface.ListItemNested").Inherit<ListItem>();
    ComponentRegistry::Register<LoadMoreListItem>("Morvane.Interface.LoadMoreListItem").Inherit<ListItem>();
    ComponentRegistry::Register<GalleryPicture>("Morvane.Interface.GalleryPicture")
        .Inherit<Control>()
        .Field("isThumb", &GalleryPicture::isThumb)
        .Field("imageMode", &GalleryPicture::imageMode);
    ComponentRegistry::Register<SimpleWaitWheel>("Morvane.Interface.SimpleWaitWheel")
        .Inherit<Sprite>()
        .Field("Speed", &SimpleWaitWheel::Speed);
    // "MaxTextWidht" is spelled as the member is, and data has to match it letter for letter.
    ComponentRegistry::Register<Noctilo::ButtonHintsScript>("Morvane.Noctilo.ButtonHintsScript")
        .Inherit<Control>()
        .Field("MaxTextWidht", &Noctilo::ButtonHintsScript::MaxTextWidht)
        .Field("backgroundBorder", &Noctilo::ButtonHintsScript::backgroundBorder);
    // Inherits SpriteText, so a hint accepts the label's font, size and alignment keys directly.
    ComponentRegistry::Register<Noctilo::ButtonHint>("Morvane.Noctilo.ButtonHint")
        .Inherit<SpriteText>()
        .Field("interfaceAnimationSpeed", &Noctilo::ButtonHint::interfaceAnimationSpeed);
}

void RegisterButtonsAndTabs() {
    // The caption and the blinking background are pointers to other parts. Note that
    // "InterfaceAnimationSpeed" begins with a capital here and with a small letter on ButtonHint.
    ComponentRegistry::Register<BaseDynamicButton>("Morvane.Interface.BaseDynamicButton")
        .Inherit<Button>()
        .Field("TargetAlpha", &BaseDynamicButton::TargetAlpha)
        .Field("InterfaceAnimationSpeed", &BaseDynamicButton::InterfaceAnimationSpeed)
        .Field("_caption", PointerField(&BaseDynamicButton::_caption), PointerCopy(&BaseDynamicButton::_caption))
        .Field("_blinkBackground", PointerField(&BaseDynamicButton::_blinkBackground),
               PointerCopy(&BaseDynamicButton::_blinkBackground));
    ComponentRegistry::Register<DynamicButton>("Morvane.Interface.DynamicButton").Inherit<BaseDynamicButton>();
    // A sibling of DynamicButton, not a child: the size keys belong to this type alone, and what
    // the two share sits in BaseDynamicButton.
    ComponentRegistry::Register<AnimatedDynamicButton>("Morvane.Interface.AnimatedDynamicButton")
        .Inherit<BaseDynamicButton>()
        .Field("_minSize", &AnimatedDynamicButton::_minSize)
        .Field("_maxSize", &AnimatedDynamicButton::_maxSize)
        .Field("_changeSizeDirectly", &AnimatedDynamicButton::_changeSizeDirectly);
    ComponentRegistry::Register<HrefButton>("Morvane.Interface.HrefButton")
        .Inherit<Button>()
        .Field("hrefIndex", &HrefButton::hrefIndex);
    // The two templates are registered by member pointer like plain values, unlike the parts of
    // TimePickView below, which need the pointer helpers.
    ComponentRegistry::Register<AnimatedTabControl>("Morvane.Interface.AnimatedTabControl")
        .Inherit<TabControl>()
        .Field("checkBoxTemplate", &AnimatedTabControl::checkBoxTemplate)
        .Field("separatorTemplate", &AnimatedTabControl::separatorTemplate)
        .Field("separatorsOn", &AnimatedTabControl::separatorsOn)
        .Field("switcherMode", &AnimatedTabControl::switcherMode)
        .Field("animationTime", &AnimatedTabControl::animationTime)
        .Field("colorOff", &AnimatedTabControl::colorOff)
        .Field("colorOn", &AnimatedTabControl::colorOn)
        .Field("colorSep", &AnimatedTabControl::colorSep)
        .Field("tags", &AnimatedTabControl::tags);
    // The format text and drum mode are plain values; the warning text, the picker and the confirm
    // button are links to other parts.
    ComponentRegistry::Register<TimePickView>("Morvane.Interface.TimePickView")
        .Inherit<Control>()
        .Field("_formatText", &TimePickView::_formatText)
        .Field("_drumMode", &TimePickView::_drumMode)
        .Field("_warningText", PointerField(&TimePickView::_warningText), PointerCopy(&TimePickView::_warningText))
        .Field("timePicker", PointerField(&TimePickView::timePicker), PointerCopy(&TimePickView::timePicker))
        .Field("confirmButton", PointerField(&TimePickView::confirmButton), PointerCopy(&TimePickView::confirmButton));
    // Has no Inherit, so Control keys such as Anchor or alpha are not part of its entry.
    // MAX_BORDER_VALUE is written like a constant but is registered as a field, so data can set
    // it.
    ComponentRegistry::Register<PanelMenuFade>("Morvane.Interface.PanelMenuFade")
        .Field("MAX_BORDER_VALUE", &PanelMenuFade::MAX_BORDER_VALUE)
        .Field("animationSpeed", &PanelMenuFade::animationSpeed)
        .Field("begLimit", &PanelMenuFade::begLimit)
        .Field("endLimit", &PanelMenuFade::endLimit);
}

void RegisterPanels() {
    ComponentRegistry::Register<Panel>("Morvane.Interface.Panel")
        .Inherit<Control>()
        .Field("animationCurve", &Panel::animationCurve)
        .Field("_openingTime", &Panel::_openingTime)
        .Field("panelTag", &Panel::panelTag);
    // Inherits Control and not Panel, so _openingTime, animationCurve and panelTag do not apply to
    // it.
    ComponentRegistry::Register<ScalingPanel>("Morvane.Interface.ScalingPanel").Inherit<Control>();
    // Registered without a base, so it takes no layout keys, only the link to the parent
    // transform.
    ComponentRegistry::Register<PanelManager>("Morvane.Interface.PanelManager")
        .Field("_parentTransform", &PanelManager::_parentTransform);
    ComponentRegistry::Register<NavigationBar>("Morvane.Interface.NavigationBar")
        .Inherit<Control>()
        .Field("leftObject", &NavigationBar::leftObject)
        .Field("centerObject", &NavigationBar::centerObject)
        .Field("rightObject", &NavigationBar::rightObject)
        .Field("leftSpace", &NavigationBar::leftSpace)
        .Field("rightSpace", &NavigationBar::rightSpace)
        .Field("centerMinBorder", &NavigationBar::centerMinBorder)
        .Field("centerMaxBorder", &NavigationBar::centerMaxBorder)
        .Field("isCenterText", &NavigationBar::isCenterText);
}

void RegisterBlur() {
    // Another entry without a base. Its two shaders use the same reader and copier helpers as the
    // fading panel, each pair bound to one member.
    ComponentRegistry::Register<BlurManager>("Morvane.Interface.BlurManager")
        .Field("blurShader", ShaderField(&BlurManager::blurShader), ShaderCopy(&BlurManager::blurShader))
        .Field("screenShader", ShaderField(&BlurManager::screenShader), ShaderCopy(&BlurManager::screenShader))
        .Field("blurType", &BlurManager::blurType)
        .Field("blurIterations", &BlurManager::blurIterations)
        .Field("downsample", &BlurManager::downsample)
        .Field("blurSize", &BlurManager::blurSize)
        .Field("blurSpread", &BlurManager::blurSpread);
    // Neither a base nor a key: the entry only makes the name known. The spelling "Blured" is part
    // of that name.
    ComponentRegistry::Register<BluredInterfaceDynamicObject>("Morvane.Interface.BluredInterfaceDynamicObject");
}

} // namespace

// Has to run before data naming these types is read. The order matters when groups are moved:
// small controls need Button and ClippingPanel, lists need Button, Sprite and SpriteText, and the
// tabs need TabControl. A new type belongs after its base, in the same group or a later one.
void InterfaceTypes::Register() {
    RegisterControl();
    RegisterSprites();
    RegisterButtonsAndLayouts();
    RegisterLabel();
    RegisterSmallControls();
    RegisterInputControls();
    RegisterListsAndPictures();
    RegisterButtonsAndTabs();
    RegisterPanels();
    RegisterBlur();
}

} // namespace Morvane::Interface
