/*
 * Holds one bridge value in a variant whose first alternative, monostate, stands for null. The
 * constructors pick the stored type, and the As readers return it or a default without throwing.
 * Only int32 with int64, and float with double, convert into each other. The As<T> specializations
 * at the end forward to the named readers, so templates follow the same rules.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine::Android {

class JavaInstance;
class AndroidJavaProxy;
class AndroidJavaObject;

// One argument or result crossing the call-by-name bridge. Null (no value) is
// what Java would pass as null; typed reads of a value of another type give
// that type's default, as a failed conversion on the device would.
class JavaValue {
public:
    using Object = std::shared_ptr<JavaInstance>;
    using Proxy = std::shared_ptr<AndroidJavaProxy>;
    using Strings = std::vector<std::string>;
    using Floats = std::vector<float>;
    using Doubles = std::vector<double>;
    using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Strings, Floats,
                                 Doubles, Object, Proxy>;

    JavaValue() = default;
    // Without this overload a plain nullptr would be ambiguous between the string and shared
    // pointer constructors.
    JavaValue(std::nullptr_t) {}
    JavaValue(bool v) : v_(v) {}
    JavaValue(int32_t v) : v_(v) {}
    JavaValue(int64_t v) : v_(v) {}
    JavaValue(float v) : v_(v) {}
    JavaValue(double v) : v_(v) {}
    JavaValue(std::string v) : v_(std::move(v)) {}
    // Keeps string literals from turning into bool, the conversion the language would otherwise
    // prefer. A null pointer becomes the null value.
    JavaValue(const char* v) : v_(v ? Storage(std::string(v)) : Storage()) {}
    JavaValue(Strings v) : v_(std::move(v)) {}
    JavaValue(Floats v) : v_(std::move(v)) {}
    JavaValue(Doubles v) : v_(std::move(v)) {}
    // An empty pointer is stored as monostate, so IsNull is true for it; the Proxy constructor
    // does the same.
    JavaValue(Object v) : v_(v ? Storage(std::move(v)) : Storage()) {}
    JavaValue(Proxy v) : v_(v ? Storage(std::move(v)) : Storage()) {}
    JavaValue(const AndroidJavaObject& o);
    // Accepts a pointer to a class derived from AndroidJavaProxy and passes it through the Proxy
    // constructor, so an empty one becomes null here too.
    template <class P, class = std::enable_if_t<std::is_base_of_v<AndroidJavaProxy, P>>>
    JavaValue(std::shared_ptr<P> p) : JavaValue(Proxy(std::move(p))) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }

    bool AsBool() const { return Get<bool>(); }
    // A long is narrowed to 32 bits, so a value outside the int range does not survive. A float or
    // double is not converted and reads as 0.
    int32_t AsInt() const {
        if (auto* l = std::get_if<int64_t>(&v_)) return static_cast<int32_t>(*l);
        return Get<int32_t>();
    }
    int64_t AsLong() const {
        if (auto* i = std::get_if<int32_t>(&v_)) return *i;
        return Get<int64_t>();
    }
    // Integers are not converted: JavaValue(int32_t(3)).AsFloat() gives 0, while
    // JavaValue(3.0).AsFloat() gives 3.
    float AsFloat() const {
        if (auto* d = std::get_if<double>(&v_)) return static_cast<float>(*d);
        return Get<float>();
    }
    double AsDouble() const {
        if (auto* f = std::get_if<float>(&v_)) return *f;
        return Get<double>();
    }
    std::string AsString() const { return Get<std::string>(); }
    Strings AsStrings() const { return Get<Strings>(); }
    Floats AsFloats() const { return Get<Floats>(); }
    Doubles AsDoubles() const { return Get<Doubles>(); }
    Object AsObject() const { return Get<Object>(); }
    Proxy AsProxy() const { return Get<Proxy>(); }

    // The typed read the bridge's templates use.
    template <class T>
    T As() const;

private:
    template <class T>
    T Get() const {
        // The exact stored type is needed here; on a mismatch or null, T{} gives false, 0, an
        // empty string or list, or an empty pointer.
        if (auto* p = std::get_if<T>(&v_)) return *p;
        return T{};
    }
    Storage v_;
};

using JavaArgs = std::vector<JavaValue>;

template <>
inline bool JavaValue::As<bool>() const {
    return AsBool();
}
template <>
inline int32_t JavaValue::As<int32_t>() const {
    return AsInt();
}
template <>
inline int64_t JavaValue::As<int64_t>() const {
    return AsLong();
}
template <>
inline float JavaValue::As<float>() const {
    return AsFloat();
}
template <>
inline double JavaValue::As<double>() const {
    return AsDouble();
}
template <>
inline std::string JavaValue::As<std::string>() const {
    return AsString();
}
template <>
inline JavaValue::Strings JavaValue::As<JavaValue::Strings>() const {
    return AsStrings();
}
template <>
inline JavaValue::Floats JavaValue::As<JavaValue::Floats>() const {
    return AsFloats();
}
template <>
inline JavaValue::Doubles JavaValue::As<JavaValue::Doubles>() const {
    return AsDoubles();
}
// Hands the value on as it is, type and null included, for callers that want no conversion.
template <>
inline JavaValue JavaValue::As<JavaValue>() const {
    return *this;
}

} // namespace Engine::Android
