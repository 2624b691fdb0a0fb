#pragma once
#include "math/CacheEquality.h"

#include <functional>
#include <utility>

namespace Morvane::MathLib {

// Remembers one result of func(obj, param) for as long as param stays the
// same. Nothing is remembered until the first computation, so the default
// parameter (frame 0, Julian date 0) computes like any other.
template <typename TObj, typename TParam, typename TResult>
class Cache {
public:
    using Func = std::function<TResult(const TObj&, const TParam&)>;

    explicit Cache(Func f) : func(std::move(f)) {}

    // The object does not take part in the test.
    TResult CachedData(const TObj& obj, const TParam& param) {
        if (valid && CacheEqual(param, eqParam)) return result;
        eqParam = param;
        result = func(obj, param);
        valid = true;
        return result;
    }

    // Always computes; stores and reports a result that differs from the last one.
    bool IsNew(const TObj& obj, const TParam& param) {
        TResult r = func(obj, param);
        if (CacheEqual(r, result)) return false;
        result = r;
        return true;
    }

    TResult Data(const TObj& obj, const TParam& param) const { return func(obj, param); }

    void Invalidate() {
        eqParam = TParam{};
        valid = false;
    }

private:
    TParam eqParam{};
    Func func;
    TResult result{};
    bool valid = false;
};

} // namespace Morvane::MathLib
