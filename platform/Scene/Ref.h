#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/Scene/Object.h"

namespace Engine {

// A weak handle to a scene object, a component or an interface of one. It reads
// as none (null, false, == nullptr) once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }

    T* get() const { return (live_ && live_->object) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void Assign(T* object) {
        if (!object) return;
        const Object* base;
        if constexpr (std::is_base_of_v<Object, T>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);
        }
        if (!base) return;
        live_ = base->liveness();
        ptr_ = object;
    }

    std::shared_ptr<detail::Liveness> live_;
    T* ptr_ = nullptr;
};

} // namespace Engine
