#pragma once
#include <memory>
#include <optional>
#include <typeindex>

namespace Morvane {

// What a screen is to show, handed to its panel. PanelType is the exact class
// of the panel that shows it; empty for the main screen. States are compared by
// identity.
class IPanelState {
public:
    virtual ~IPanelState() = default;
    virtual std::optional<std::type_index> PanelType() const = 0;
};

inline bool IsMainScreen(const IPanelState& state) { return !state.PanelType().has_value(); }

// A state that carries the sky time its panel is to show (Julian date, days, UTC).
class IViewState {
public:
    virtual ~IViewState() = default;
    virtual bool IsNow() const = 0;
    virtual double CurrentJd() const = 0;
};

// The state of a panel of class T; the type is fixed at construction.
template <class T>
class BasePanelState : public IPanelState {
public:
    std::optional<std::type_index> PanelType() const override { return panelType_; }

private:
    std::type_index panelType_{typeid(T)};
};

} // namespace Morvane
