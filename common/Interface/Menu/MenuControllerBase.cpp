/*
 * Links the names used in the menu description to code: CreateItem() makes the item for a row's
 * "type", ReadValue() and WriteValue() reach a parameter through the map for its value type, and
 * the Perform methods run registered actions. A write runs the setter, then reports the value,
 * then saves. Failures go different ways: reads and plain actions log them, while writes and
 * result actions let them out to the caller.
 */
#include "common/Interface/Menu/MenuControllerBase.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "common/Analytics/Analytics.h"
#include "common/Interface/Menu/Core/MenuParameterError.h"
#include "common/Interface/Menu/MenuItems/AlternateIconsMenuItem.h"
#include "common/Interface/Menu/MenuItems/AppMenuItem.h"
#include "common/Interface/Menu/MenuItems/CopyrightMenuItem.h"
#include "common/Interface/Menu/MenuItems/EmptyMenuItem.h"
#include "common/Interface/Menu/MenuItems/LanguageChoiceMenuItem.h"
#include "common/Interface/Menu/MenuItems/LanguageMenuItem.h"
#include "common/Interface/Menu/MenuItems/LinkMenuItem.h"
#include "common/Interface/Menu/MenuItems/LocationMenuItem.h"
#include "common/Interface/Menu/MenuItems/NestedListMenuItem.h"
#include "common/Interface/Menu/MenuItems/RangeSliderMenuItem.h"
#include "common/Interface/Menu/MenuItems/RateMenuItem.h"
#include "common/Interface/Menu/MenuItems/ReminderMenuItem.h"
#include "common/Interface/Menu/MenuItems/SimpleMenuItem.h"
#include "common/Interface/Menu/MenuItems/SliderMenuItem.h"
#include "common/Interface/Menu/MenuItems/SwitcherMenuItem.h"
#include "common/Interface/Menu/MenuItems/TabControlMenuItem.h"
#include "common/Interface/Menu/MenuItems/TextMenuItem.h"
#include "common/Interface/Menu/MenuItems/WebMenuItem.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface::Menu {

// The returned id is what UnsubscribeOrientationChanged() needs to remove the handler.
int MenuControllerBase::SubscribeOrientationChanged(std::function<void()> handler) {
    return orientationChanged_.Subscribe(std::move(handler));
}

void MenuControllerBase::UnsubscribeOrientationChanged(int id) { orientationChanged_.Unsubscribe(id); }

bool MenuControllerBase::IsItemEnabled(const std::string&) { return true; }

bool MenuControllerBase::IsItemVisible(const std::string&) { return true; }

namespace {
// A missing neighbour is not a spacer, since dynamic_cast of null gives null.
bool IsSpacer(const IMenuItem* item) { return dynamic_cast<const EmptyMenuItem*>(item) != nullptr; }
bool HasDescription(const IMenuItem* item) {
    // An item may have no cell, for example when its template could not be built; it then counts
    // as having no description.
    auto* cell = item ? item->Control() : nullptr;
    return cell && cell->HasDescription();
}
} // namespace

// Two plain neighbours share one line: the upper cell's bottom is None and the lower cell's top is
// Bordered. If the upper one has a description, both sides become Full, because the bottom rule
// looks at CurrentItem and the top rule at PreviousItem, which are the same item here. Section
// ends and spacers also give Full.
SeparatorState MenuControllerBase::ItemSeparatorState(SeparatorPosition position, const SeparatorArgs& args) {
    if (position == SeparatorPosition::Top) {
        bool full = args.IsFirstItem || IsSpacer(args.PreviousItem) || HasDescription(args.PreviousItem);
        return full ? SeparatorState::Full : SeparatorState::Bordered;
    }
    bool full = args.IsLastItem || IsSpacer(args.NextItem) || HasDescription(args.CurrentItem);
    return full ? SeparatorState::Full : SeparatorState::None;
}

void MenuControllerBase::PerformAction(const std::string& name, const std::optional<std::string>& parameter) {
    auto found = MenuActions.find(name);
    // An entry with an empty function counts as unknown, since calling it would throw
    // std::bad_function_call.
    if (found == MenuActions.end() || !found->second) {
        Engine::Debug::LogError("Invalid menu action: " + name);
        return;
    }
    // Actions run inside tap handlers: a failure is told, never let out.
    try {
        found->second(parameter);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError("MenuController.PerformAction: " + name + ": " + failure.what());
    }
}

// Unlike PerformAction(), this does not catch what the action throws, and a name without an action
// is not logged.
bool MenuControllerBase::PerformResultAction(const std::string& name, const std::string& parameter) {
    auto found = MenuResultActions.find(name);
    if (found == MenuResultActions.end() || !found->second) return true;
    return found->second(parameter);
}

void MenuControllerBase::LogMenuSettings(const std::string& parameter, const MenuValue& value) {
    // The same two types that SetParameter() does not save.
    if (std::holds_alternative<float>(value) || std::holds_alternative<FloatRange>(value)) return;
    Metrics::Analytics::LogEvent("Settings", {{"Id", parameter}, {"Status", MenuValueText(value)}});
}

template <class T>
T MenuControllerBase::GetParameter(const std::string& name, const std::map<std::string, MenuParameter<T>>& map) {
    auto found = map.find(name);
    // A missing name and an entry without a getter raise the same error, which ReadValue()
    // catches.
    if (found == map.end() || !found->second.Getter()) throw MenuParameterError("Invalid menu parameter: " + name);
    return found->second.Getter()();
}

template <class T>
void MenuControllerBase::SetParameter(const std::string& name, const T& value,
                                      std::map<std::string, MenuParameter<T>>& map) {
    auto found = map.find(name);
    if (found == map.end()) throw MenuParameterError("Invalid menu parameter: " + name);
    if (!found->second.Setter()) throw MenuParameterError("Read-only menu parameter: " + name);
    // The setter comes first: if it throws, nothing is reported or saved, and when SaveStates()
    // runs the new value is already in place.
    found->second.Setter()(value);
    LogMenuSettings(name, MenuValue(value));
    if constexpr (!std::is_same_v<T, float> && !std::is_same_v<T, FloatRange>) SaveStates();
}

// The kind argument does two jobs: its alternative picks the map, and its value is the answer on
// failure. Asking for an unknown name with an int 5 logs an error and returns 5.
MenuValue MenuControllerBase::ReadValue(const std::string& name, const MenuValue& kind) {
    try {
        // The case numbers follow the order of alternatives in MenuValue (bool, string, int,
        // float, FloatRange), so a change of that order must be repeated here.
        switch (kind.index()) {
        case 0: return GetParameter(name, BoolParameters);
        case 1: return GetParameter(name, StringParameters);
        case 2: return GetParameter(name, IntParameters);
        case 3: return GetParameter(name, FloatParameters);
        default: return GetParameter(name, FloatRangeParameters);
        }
    } catch (const std::exception& failure) {
        Engine::Debug::LogError("MenuController.GetValue<T>: Couldn't convert " + name + ". " + failure.what());
        return kind;
    }
}

// Errors from SetParameter() pass through to the caller, unlike in ReadValue(), so the writer must
// be ready for MenuParameterError.
void MenuControllerBase::WriteValue(const std::string& name, const MenuValue& value) {
    std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            // The branches are chosen at compile time because each map has its own type, and
            // SetParameter() compiles only when the value and the map agree on T.
            if constexpr (std::is_same_v<T, bool>) SetParameter(name, typed, BoolParameters);
            else if constexpr (std::is_same_v<T, std::string>) SetParameter(name, typed, StringParameters);
            else if constexpr (std::is_same_v<T, int>) SetParameter(name, typed, IntParameters);
            else if constexpr (std::is_same_v<T, float>) SetParameter(name, typed, FloatParameters);
            else SetParameter(name, typed, FloatRangeParameters);
        },
        value);
}

// An empty string is returned as such and differs from none, so value_or fallbacks apply only when
// the member is absent or not a string. A JSON number gives none, so "height" and "index" have to
// be written as strings.
std::optional<std::string> MenuControllerBase::GetString(const MenuItemObject& object, const std::string& key) {
    if (!object.is_object()) return std::nullopt;
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Accepts more than JSON booleans: 1 and "TRUE" are true, while 0, "1", null and an absent key are
// false.
bool MenuControllerBase::GetBool(const MenuItemObject& object, const std::string& key) {
    if (!object.is_object()) return false;
    auto found = object.find(key);
    if (found == object.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    if (found->is_number()) return found->get<double>() != 0;
    if (found->is_string()) {
        std::string text = found->get<std::string>();
        // The unsigned char parameter matters: std::tolower is undefined for a negative char,
        // which bytes outside ASCII can be.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text == "true";
    }
    return false;
}

// Throws where the other readers fall back. During list reading the exception ends in
// ListDescriptionReader, so one "nestedList" row without an "items" array costs the whole list.
std::vector<std::string> MenuControllerBase::GetStringArray(const MenuItemObject& object, const std::string& key) {
    auto found = object.is_object() ? object.find(key) : object.end();
    if (!object.is_object() || found == object.end() || !found->is_array())
        throw MenuParameterError("MenuController.GetStringArray: no array \"" + key + "\"");
    std::vector<std::string> out;
    // Keeps a place for each element, so the positions of the others do not shift.
    for (auto& element : *found) out.push_back(element.is_string() ? element.get<std::string>() : std::string());
    return out;
}

namespace {
// "12.5" -> 12.5; anything that is not a whole decimal number -> 0.
float ParseHeight(const std::optional<std::string>& text) {
    if (!text) return 0;
    try {
        std::size_t used = 0;
        // std::stof stops at the first character it cannot use and reports how many it read. "12.5
        // " reads 4, the loop skips the space to reach 5, the full size, and 12.5 is returned;
        // "12px" stops at 2 and gives 0.
        float value = std::stof(*text, &used);
        while (used < text->size() && std::isspace(static_cast<unsigned char>((*text)[used]))) ++used;
        return used == text->size() ? value : 0;
    } catch (const std::exception&) {
        // Reached when the text does not start with a number or the number is out of range for a
        // float.
        return 0;
    }
}

// Stricter than ParseHeight() at the end of the text: "3" gives 3, but "3 " and "3x" give none
// because one character is left over. Empty or overflowing text throws inside std::stoi and also
// gives none.
std::optional<int> ParseIndex(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    try {
        std::size_t used = 0;
        int value = std::stoi(*text, &used);
        if (used != text->size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
} // namespace

// Only constructs the item; the caller must run Init() on it before use. Null means the row is to
// be skipped, and nothing is logged for it here.
std::unique_ptr<IMenuItem> MenuControllerBase::CreateItem(const MenuItemObject& object) {
    auto type = GetString(object, "type");
    if (!type) return nullptr;
    auto s = [&object](const char* key) { return GetString(object, key); };
    // A "templateName" in the description wins over the default for the type.
    auto templateName = [&](const std::string& fallback) { return s("templateName").value_or(fallback); };
    const std::string& t = *type;
    if (t == "location") return std::make_unique<LocationMenuItem>(templateName("ListItemLocation"));
    if (t == "link")
        return std::make_unique<LinkMenuItem>(
            LinkMenuItem::Texts{s("name"), s("beforeLink"), s("link"), s("afterLink"), s("url"), s("linkColorTag")},
            templateName("ListItemLink"));
    if (t == "web")
        return std::make_unique<WebMenuItem>(s("url"), s("name"), GetBool(object, "local"), GetBool(object, "request"),
                                             templateName("ListItemWebView"));
    if (t == "empty") return std::make_unique<EmptyMenuItem>(ParseHeight(s("height")), templateName("ListItemEmpty"));
    // The default template follows the parameter's name: "Volume" looks for "ListItemVolume", and
    // without a name it is plain "ListItem". The "slider" and "tabControl" types do the same.
    if (t == "rangeSlider")
        return std::make_unique<RangeSliderMenuItem>(s("name"), templateName("ListItem" + s("name").value_or("")));
    if (t == "nestedList")
        return std::make_unique<NestedListMenuItem>(s("name"), GetStringArray(object, "items"), s("description"),
                                                    templateName("ListItemNested"));
    if (t == "rateItem")
        return std::make_unique<RateMenuItem>(s("text"), s("textColorTag"), templateName("ListItemRate"));
    if (t == "slider")
        return std::make_unique<SliderMenuItem>(s("name"), templateName("ListItem" + s("name").value_or("")));
    if (t == "appItem") {
        auto index = ParseIndex(s("index"));
        // The description counts apps from 1 and the catalog from 0, so "1" asks for app 0 and "0"
        // is refused. Rows of this type are also skipped until Catalog() has supplied a lookup.
        if (!index || *index - 1 < 0 || !appCatalog_) return nullptr;
        auto app = appCatalog_(*index - 1);
        if (!app) return nullptr;
        return std::make_unique<AppMenuItem>(*app, templateName("ListItemApp"));
    }
    // Texts is filled by position here and below, so the order of the values must match the order
    // of its fields.
    if (t == "item")
        return std::make_unique<SimpleMenuItem>(SimpleMenuItem::Texts{s("text"), s("textColorTag"), s("description"),
                                                                      s("icon"), s("button"), s("action"),
                                                                      s("parameter")},
                                                templateName("ListItemSimple"));
    if (t == "tabControl")
        return std::make_unique<TabControlMenuItem>(s("name"), templateName("ListItem" + s("name").value_or("")));
    if (t == "copyright")
        return std::make_unique<CopyrightMenuItem>(s("text"), s("linkText"), templateName("ListItemCopyright"));
    if (t == "reminder") return std::make_unique<ReminderMenuItem>(s("icon"), templateName("ListItemReminder"));
    if (t == "language")
        return std::make_unique<LanguageMenuItem>(SimpleMenuItem::Texts{s("text"), std::nullopt, std::nullopt,
                                                                        s("icon"), s("button"), s("action"),
                                                                        std::nullopt},
                                                  templateName("ListItemLanguage"));
    if (t == "languageChoice")
        return std::make_unique<LanguageChoiceMenuItem>(s("language").value_or(""), templateName("ListItemSimple"));
    if (t == "text") return std::make_unique<TextMenuItem>(s("name"), s("text"), templateName("ListItem"));
    // The third text is read from "comment" here, while "item" fills the same position from
    // "description".
    if (t == "itemAlternateIcons")
        return std::make_unique<AlternateIconsMenuItem>(SimpleMenuItem::Texts{s("text"), s("textColorTag"),
                                                                              s("comment"), s("icon"), s("button"),
                                                                              s("action"), s("parameter")},
                                                        templateName("ListItem"));
    if (t == "switcher")
        return std::make_unique<SwitcherMenuItem>(
            SwitcherMenuItem::Texts{s("text"), s("name"), s("comment"), s("description")},
            templateName("ListItemSwitcher"));
    return nullptr;
}

} // namespace Morvane::Interface::Menu
