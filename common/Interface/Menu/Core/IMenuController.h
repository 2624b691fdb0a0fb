#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Interface/Menu/Core/MenuValue.h"
#include "common/Interface/Menu/Core/SeparatorArgs.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface::Menu {

class IMenuItem;

// An item object of the menu description.
using MenuItemObject = nlohmann::ordered_json;

// The only way menu items and pages reach the menu model: named, typed
// parameters, named actions and the layout decisions. Reads never change
// anything; a write of a name the controller lacks raises MenuParameterError
// to the writer. Main thread only.
class IMenuController {
public:
    virtual ~IMenuController() = default;

    virtual int SubscribeOrientationChanged(std::function<void()> handler) = 0;
    virtual void UnsubscribeOrientationChanged(int id) = 0;
    virtual bool IsItemEnabled(const std::string& name) = 0;
    virtual bool IsItemVisible(const std::string& name) = 0;
    virtual SeparatorState ItemSeparatorState(SeparatorPosition position, const SeparatorArgs& args) = 0;
    virtual void PlayClick() = 0;
    virtual void PerformAction(const std::string& name, const std::optional<std::string>& parameter) = 0;
    virtual bool PerformResultAction(const std::string& name, const std::string& parameter) = 0;

    // The parameter's value, or T's default with one error line.
    template <class T>
    T GetValue(const std::string& name) {
        if constexpr (IsMenuValueType<T>) {
            MenuValue value = ReadValue(name, MenuValue(std::in_place_type<T>));
            if (auto* typed = std::get_if<T>(&value)) return *typed;
            return T{};
        } else {
            Engine::Debug::LogError("MenuController.GetValue<T>: Unexpected type " + MenuTypeName<T>());
            return T{};
        }
    }

    template <class T>
    void SetValue(const std::string& name, const T& value) {
        if constexpr (IsMenuValueType<T>) {
            WriteValue(name, MenuValue(value));
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (value) WriteValue(name, MenuValue(*value));
            else Engine::Debug::LogError("MenuController.SetValue<T>: Unexpected type " + MenuTypeName<std::string>());
        } else {
            Engine::Debug::LogError("MenuController.SetValue<T>: Unexpected type " + MenuTypeName<T>());
        }
    }
    void SetValue(const std::string& name, const char* value) {
        SetValue(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    virtual float DefaultItemHeight() = 0;
    virtual float DefaultSectionHeaderHeight() = 0;
    virtual bool UseDefaultRootTitleBar() = 0;
    virtual std::string GetMenuSectionHeaderPath() = 0;
    // The item of the object's "type", not yet initialised; none for a type it does not know.
    virtual std::unique_ptr<IMenuItem> CreateItem(const MenuItemObject& object) = 0;

    // Expires when this controller is destroyed (see MenuControllerRef).
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }

protected:
    IMenuController() = default;
    // Pages hold it by address (see Lifetime), so a model is never copied.
    IMenuController(const IMenuController&) = delete;
    IMenuController& operator=(const IMenuController&) = delete;

    // The typed read behind GetValue: `kind` carries the alternative asked for;
    // the answer holds that alternative.
    virtual MenuValue ReadValue(const std::string& name, const MenuValue& kind) = 0;
    virtual void WriteValue(const std::string& name, const MenuValue& value) = 0;

private:
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

} // namespace Morvane::Interface::Menu
