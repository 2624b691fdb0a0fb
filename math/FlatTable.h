#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Morvane::MathLib {

// A hash table of small keys and values in one flat array (open addressing,
// linear probing): no allocation a key and one run of neighbouring slots a
// lookup, where a node-based map costs an allocation and a pointer chase to
// cold memory. Grows at half full; Clear empties it at once and keeps the
// array. Not thread-safe.
template <class Key, class Value, class Hash>
class FlatTable {
public:
    Value* Find(const Key& key) {
        if (_slots.empty()) return nullptr;
        for (std::size_t i = Start(key);; i = (i + 1) & _mask) {
            Slot& slot = _slots[i];
            if (slot.generation != _generation) return nullptr;
            if (slot.key == key) return &slot.value;
        }
    }

    const Value* Find(const Key& key) const { return const_cast<FlatTable*>(this)->Find(key); }

    // Inserts the key or overwrites its value.
    Value& Put(const Key& key, const Value& value) {
        if (Value* found = Find(key)) {
            *found = value;
            return *found;
        }
        if (2 * (_size + 1) > _slots.size()) Grow();
        std::size_t i = Start(key);
        while (_slots[i].generation == _generation) i = (i + 1) & _mask;
        _slots[i] = {key, value, _generation};
        ++_size;
        return _slots[i].value;
    }

    void Clear() {
        _size = 0;
        // A slot is taken when it holds the current generation.
        if (++_generation == 0) {
            for (Slot& slot : _slots) slot.generation = 0;
            _generation = 1;
        }
    }

    std::size_t size() const { return _size; }

private:
    struct Slot {
        Key key{};
        Value value{};
        std::uint32_t generation = 0;
    };

    std::size_t Start(const Key& key) const {
        // The keys' own hashes are often consecutive integers: mix them.
        std::uint64_t h = static_cast<std::uint64_t>(Hash{}(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h) & _mask;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(_slots);
        const std::uint32_t taken = _generation;
        _slots.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
        _mask = _slots.size() - 1;
        _size = 0;
        _generation = 1;
        for (const Slot& slot : old) {
            if (slot.generation == taken) Put(slot.key, slot.value);
        }
    }

    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    std::size_t _size = 0;
    std::uint32_t _generation = 1;
};

} // namespace Morvane::MathLib
