/*
 * Keeps results in a hash table keyed by object, all for one parameter value; CachedData empties
 * the table when the parameter changes. IsNew shares the table but neither tests nor records the
 * parameter.
 */
#pragma once
#include "math/CacheEquality.h"

#include <functional>
#include <unordered_map>
#include <utility>

namespace Morvane::MathLib {

// One result per object for as long as the parameter stays the same.
template <typename TObj, typename TParam, typename TResult, typename Hash = std::hash<TObj>>
class CacheEx {
public:
    using Func = std::function<TResult(const TObj&, const TParam&)>;

    explicit CacheEx(Func f) : func(std::move(f)) {}

    TResult CachedData(const TObj& obj, const TParam& param) {
        // A first call with the default parameter skips this branch, yet still computes because
        // the table starts empty.
        if (!CacheEqual(param, eqParam)) {
            eqParam = param;
            results.clear();
        }
        auto it = results.find(obj);
        if (it != results.end()) return it->second;
        TResult r = func(obj, param);
        results.emplace(obj, r);
        return r;
    }

    // Runs func on every call; an object with no remembered result counts as new.
    bool IsNew(const TObj& obj, const TParam& param) {
        TResult r = func(obj, param);
        auto it = results.find(obj);
        if (it != results.end() && CacheEqual(it->second, r)) return false;
        results.insert_or_assign(obj, r);
        return true;
    }

    TResult Data(const TObj& obj, const TParam& param) const { return func(obj, param); }

    // Keeps eqParam: the table alone decides what is remembered.
    void Invalidate() { results.clear(); }

    size_t Count() const { return results.size(); }

private:
    TParam eqParam{};
    Func func;
    std::unordered_map<TObj, TResult, Hash> results;
};

} // namespace Morvane::MathLib
