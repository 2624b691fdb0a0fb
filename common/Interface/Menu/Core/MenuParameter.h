#pragma once
#include <functional>
#include <utility>

namespace Morvane::Interface::Menu {

// A named menu setting as a getter and a setter over wherever the value
// lives; a read-only parameter has no setter.
template <class T>
class MenuParameter {
public:
    using GetterType = std::function<T()>;
    using SetterType = std::function<void(T)>;

    MenuParameter() = default;
    MenuParameter(GetterType getter, SetterType setter) : getter_(std::move(getter)), setter_(std::move(setter)) {}

    const GetterType& Getter() const { return getter_; }
    void Getter(GetterType value) { getter_ = std::move(value); }
    const SetterType& Setter() const { return setter_; }
    void Setter(SetterType value) { setter_ = std::move(value); }

private:
    GetterType getter_;
    SetterType setter_;
};

} // namespace Morvane::Interface::Menu
