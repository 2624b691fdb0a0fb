#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Menu/Core/IMenuController.h"
#include "common/Interface/Menu/Core/MenuParameter.h"
#include "common/Services/Apps/AppInfo.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface::Menu {

// The model behind the settings menu: named parameters as getter/setter
// pairs, named actions, and the decisions the pages ask of it. A subclass
// fills the maps in InitParameters, which the constructor runs (so a
// subclass must call Initialize() at the end of its own constructor, since a
// C++ base cannot reach an override while it is being built).
// Writes of bool, string and int are reported as "Settings" and saved;
// float and range writes are neither (their stop and end actions do that).
// Unknown actions and every failure inside an action are logged, never raised.
// Main thread only.
class MenuControllerBase : public IMenuController {
public:
    using Action = std::function<void(const std::optional<std::string>&)>;
    using ResultAction = std::function<bool(const std::string&)>;
    // The maker's app at a position from 0, or none (the "appItem" rows).
    using AppCatalog = std::function<std::optional<Apps::AppInfo>(int index)>;

    ~MenuControllerBase() override = default;

    int SubscribeOrientationChanged(std::function<void()> handler) override;
    void UnsubscribeOrientationChanged(int id) override;
    bool IsItemEnabled(const std::string& name) override;
    bool IsItemVisible(const std::string& name) override;
    SeparatorState ItemSeparatorState(SeparatorPosition position, const SeparatorArgs& args) override;
    void PlayClick() override {}
    void PerformAction(const std::string& name, const std::optional<std::string>& parameter) override;
    // The registered result action's answer; true for a name without one.
    bool PerformResultAction(const std::string& name, const std::string& parameter) override;
    std::unique_ptr<IMenuItem> CreateItem(const MenuItemObject& object) override;

    // Reading rules of the description's item objects.
    static std::optional<std::string> GetString(const MenuItemObject& object, const std::string& key);
    static bool GetBool(const MenuItemObject& object, const std::string& key);
    // The member as an array of texts; a non-text element is an empty entry. Throws when absent or not an array.
    static std::vector<std::string> GetStringArray(const MenuItemObject& object, const std::string& key);

    void Catalog(AppCatalog catalog) { appCatalog_ = std::move(catalog); }

    std::map<std::string, MenuParameter<bool>> BoolParameters;
    std::map<std::string, MenuParameter<std::string>> StringParameters;
    std::map<std::string, MenuParameter<int>> IntParameters;
    std::map<std::string, MenuParameter<float>> FloatParameters;
    std::map<std::string, MenuParameter<FloatRange>> FloatRangeParameters;
    std::map<std::string, Action> MenuActions;
    std::map<std::string, ResultAction> MenuResultActions;

protected:
    MenuControllerBase() = default;
    // Runs InitParameters; the subclass's constructor calls it last.
    void Initialize() { InitParameters(); }
    virtual void InitParameters() = 0;
    virtual void SaveStates() = 0;
    virtual void LogMenuSettings(const std::string& parameter, const MenuValue& value);
    void RaiseOrientationChanged() { orientationChanged_.Raise(); }

    MenuValue ReadValue(const std::string& name, const MenuValue& kind) override;
    void WriteValue(const std::string& name, const MenuValue& value) override;

    template <class T>
    T GetParameter(const std::string& name, const std::map<std::string, MenuParameter<T>>& map);
    template <class T>
    void SetParameter(const std::string& name, const T& value, std::map<std::string, MenuParameter<T>>& map);

private:
    Event<> orientationChanged_;
    AppCatalog appCatalog_;
};

} // namespace Morvane::Interface::Menu
