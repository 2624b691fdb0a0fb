#pragma once
#include <utility>

namespace Morvane {

class DictionaryExtensions {
public:
    // The stored value, even when it looks like a default (0, empty); the given
    // default only when the key is absent.
    template <class Map, class Key, class Value>
    static typename Map::mapped_type GetOrElse(const Map& dictionary, const Key& key, Value&& defaultValue) {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) return typename Map::mapped_type(std::forward<Value>(defaultValue));
        return it->second;
    }
};

} // namespace Morvane
