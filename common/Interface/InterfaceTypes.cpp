#include "common/Interface/InterfaceTypes.h"

#include <map>
#include <memory>
#include <string>

#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Interface/Controls/BridgeControl.h"
#include "common/Interface/Controls/Bubble.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/CroppedSprite.h"
#include "common/Interface/Controls/CrossedText.h"
#include "common/Interface/Controls/CurveRoll.h"
#include "common/Interface/Controls/FadeClippingPanel.h"
#include "common/Interface/Controls/MaskedSprite.h"
#include "common/Interface/Controls/PortionsControl.h"
#include "common/Interface/Controls/ProportionFitter.h"
#include "common/Interface/Controls/SafeZoneControl.h"
#include "common/Interface/Controls/ScrollingText.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteRepeat.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/Controls/TextButton.h"
#include "common/Interface/Controls/TwoButtonsContainer.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Text/Font.h"

namespace Morvane::Interface {

namespace {

using Engine::ComponentRegistry;
using Engine::FieldContext;
using Engine::Json;

// An anchor pair as [x, y], each a number 0..4 or its name.
bool ReadAnchor(Control& c, const Json& j, FieldContext& ctx) {
    static const std::map<std::string, int> names = {{"MIN_SIDE", Control::MIN_SIDE},
                                                     {"MAX_SIDE", Control::MAX_SIDE},
                                                     {"BOTH_SIDE", Control::BOTH_SIDE},
                                                     {"CENTER", Control::CENTER},
                                                     {"RATIO", Control::RATIO}};
    if (!j.is_array() || j.size() != 2) {
        ctx.Error("expected [x, y]");
        return false;
    }
    std::array<int, 2> out{};
    for (size_t i = 0; i < 2; ++i) {
        if (j[i].is_string() && names.count(j[i].get<std::string>())) {
            out[i] = names.at(j[i].get<std::string>());
        } else if (j[i].is_number_integer() && j[i].get<int>() >= Control::MIN_SIDE &&
                   j[i].get<int>() <= Control::RATIO) {
            out[i] = j[i].get<int>();
        } else {
            ctx.Error("unknown anchor " + j[i].dump());
            return false;
        }
    }
    c.Anchor = out;
    return true;
}

// A system font family by name, one shared font per family.
std::shared_ptr<Engine::Font> FamilyFont(const std::string& family) {
    static std::map<std::string, std::weak_ptr<Engine::Font>> fonts;
    if (family.empty() || family == "default") return Engine::Font::Default();
    if (auto f = fonts[family].lock()) return f;
    auto f = Engine::Font::CreateDynamicFontFromOSFont(family, 16);
    fonts[family] = f;
    return f;
}

void RegisterControl() {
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
    ComponentRegistry::Register<Colored>("Morvane.Interface.Colored")
        .Inherit<Control>()
        .Field("color", &Colored::color)
        .Field("colorTag", &Colored::colorTag);
}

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
    ComponentRegistry::Register<Sprite>("Morvane.Interface.Sprite").Inherit<SpriteBase>();
    ComponentRegistry::Register<SpriteRepeat>("Morvane.Interface.SpriteRepeat")
        .Inherit<Sprite>()
        .Field("space", &SpriteRepeat::space);
    ComponentRegistry::Register<Sprite9>("Morvane.Interface.Sprite9")
        .Inherit<SpriteBase>()
        .Field("BorderLeft", &Sprite9::BorderLeft)
        .Field("BorderRight", &Sprite9::BorderRight)
        .Field("BorderTop", &Sprite9::BorderTop)
        .Field("BorderBottom", &Sprite9::BorderBottom);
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

void RegisterButtonsAndLayouts() {
    ComponentRegistry::Register<Button>("Morvane.Interface.Button").Inherit<Control>();
    ComponentRegistry::Register<ButtonDisabled>("Morvane.Interface.ButtonDisabled").Inherit<Button>();
    ComponentRegistry::Register<CheckBox>("Morvane.Interface.CheckBox").Inherit<Button>();
    ComponentRegistry::Register<Switcher>("Morvane.Interface.Switcher").Inherit<Button>().Field("On", &Switcher::On);
    ComponentRegistry::Register<BridgeControl>("Morvane.Interface.BridgeControl")
        .Inherit<Control>()
        .Field("_destination", &BridgeControl::_destination)
        .Field("_defaultDestination", &BridgeControl::_defaultDestination)
        .Field("_actionType", &BridgeControl::_actionType);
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
    ComponentRegistry::Register<Noctilo::BaseInterfaceScript>("Morvane.Noctilo.BaseInterfaceScript").Inherit<Control>();
}

void RegisterLabel() {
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
                   return Engine::FieldCodec<std::shared_ptr<Engine::Material>>::Read(j, t.font.material, ctx);
               })
        // A system font family ("DejaVu Sans"); "default" or "" is the shared default font.
        .Field(
            "font",
            [](SpriteText& t, const Json& j, FieldContext& ctx) {
                if (!j.is_string()) {
                    ctx.Error("expected a font family name");
                    return false;
                }
                t.font.font = FamilyFont(j.get<std::string>());
                return t.font.font != nullptr;
            },
            [](const SpriteText& s, SpriteText& d, const Engine::CopyMap&) { d.font = s.font; });
    ComponentRegistry::Register<ScrollingText>("Morvane.Interface.ScrollingText")
        .Inherit<SpriteText>()
        .Field("_leftFadeBorder", &ScrollingText::_leftFadeBorder)
        .Field("_rightFadeBorder", &ScrollingText::_rightFadeBorder)
        .Field("_spaces", &ScrollingText::_spaces)
        .Field("_scrollSpeed", &ScrollingText::_scrollSpeed)
        .Field("_waitTime", &ScrollingText::_waitTime);
}

void RegisterSmallControls() {
    ComponentRegistry::Register<TextButton>("Morvane.Interface.TextButton")
        .Inherit<Button>()
        .Field("MinWidth", &TextButton::_minWidth);
    ComponentRegistry::Register<TwoButtonsContainer>("Morvane.Interface.TwoButtonsContainer")
        .Inherit<Control>()
        .Field("_buttonWidthMax", &TwoButtonsContainer::_buttonWidthMax)
        .Field("_spaceBetweenButtons", &TwoButtonsContainer::_spaceBetweenButtons);
    ComponentRegistry::Register<CroppedSprite>("Morvane.Interface.CroppedSprite")
        .Inherit<Control>()
        .Field("textureAspect", &CroppedSprite::textureAspect)
        .Field("CropMode", &CroppedSprite::CropMode);
    ComponentRegistry::Register<CrossedText>("Morvane.Interface.CrossedText").Inherit<Colored>();
    ComponentRegistry::Register<Bubble>("Morvane.Interface.Bubble").Inherit<Control>();
    ComponentRegistry::Register<FadeClippingPanel>("Morvane.Interface.FadeClippingPanel")
        .Inherit<ClippingPanel>()
        .Field(
            "fadeShader",
            [](FadeClippingPanel& p, const Json& j, FieldContext& ctx) {
                if (!j.is_string()) {
                    ctx.Error("expected a shader name");
                    return false;
                }
                p.fadeShader = Engine::Shader::Find(j.get<std::string>());
                if (!p.fadeShader) ctx.Error("no shader '" + j.get<std::string>() + "'");
                return p.fadeShader != nullptr;
            },
            [](const FadeClippingPanel& s, FadeClippingPanel& d, const Engine::CopyMap&) {
                d.fadeShader = s.fadeShader;
            })
        .Field("topFade", &FadeClippingPanel::topFade)
        .Field("bottomFade", &FadeClippingPanel::bottomFade)
        .Field("leftFade", &FadeClippingPanel::leftFade)
        .Field("rightFade", &FadeClippingPanel::rightFade);
}

} // namespace

void InterfaceTypes::Register() {
    RegisterControl();
    RegisterSprites();
    RegisterButtonsAndLayouts();
    RegisterLabel();
    RegisterSmallControls();
}

} // namespace Morvane::Interface
