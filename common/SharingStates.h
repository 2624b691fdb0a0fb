#pragma once
#include "common/IPanelState.h"
#include "common/ISharingAlertController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace Engine {
class Template;
}

namespace Morvane {

enum class SharingTypes : uint8_t { None = 0, VuvOved = 1 };
const char* SharingTypeName(SharingTypes type);

class ISharingState {
public:
    virtual ~ISharingState() = default;
    virtual SharingTypes SharingType() const = 0;
    virtual std::string SharingTitle() const = 0;
};

// The state record of a share panel whose card type is T.
template <class T>
class BaseSharingState : public IPanelState, public ISharingState {
public:
    std::optional<std::type_index> PanelType() const override { return std::type_index(typeid(T)); }
    SharingTypes SharingType() const override { return sharingType_; }
    void SharingType(SharingTypes t) { sharingType_ = t; }
    std::string SharingTitle() const override { return sharingTitle_; }
    void SharingTitle(std::string t) { sharingTitle_ = std::move(t); }
    std::shared_ptr<const Engine::Template> IconTemplate;

private:
    SharingTypes sharingType_ = SharingTypes::None;
    std::string sharingTitle_;
};

} // namespace Morvane
