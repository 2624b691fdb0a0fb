#pragma once
#include <cstdint>
#include <deque>
#include <stdexcept>

namespace Morvane::MathLib {

// A double-ended queue whose elements keep their index while items come and
// go at either end: the element at position p has index FirstIndex() + p.
// Out-of-range reads and removals from an empty queue throw std::out_of_range.
template <typename T>
class IndexedDeque {
public:
    IndexedDeque() = default;

    const T& operator[](int32_t index) const { return _deque.at(Position(index)); }
    T& operator[](int32_t index) { return _deque.at(Position(index)); }

    int32_t FirstIndex() const { return _firstIndex; }
    // Renumbers without moving anything.
    void FirstIndex(int32_t value) { _firstIndex = value; }
    int32_t LastIndex() const { return _firstIndex + Count() - 1; }
    const T& First() const { return Checked().front(); }
    const T& Last() const { return Checked().back(); }
    int32_t Count() const { return static_cast<int32_t>(_deque.size()); }

    void AddFirst(const T& item) {
        if (_deque.empty()) {
            AddLast(item);
            return;
        }
        _deque.push_front(item);
        --_firstIndex;
    }
    void RemoveFirst() {
        Checked();
        _deque.pop_front();
        ++_firstIndex;
    }
    void AddLast(const T& item) { _deque.push_back(item); }
    void RemoveLast() {
        Checked();
        _deque.pop_back();
    }
    void Clear() {
        _deque.clear();
        _firstIndex = 0;
    }

private:
    size_t Position(int32_t index) const {
        int64_t p = int64_t{index} - _firstIndex;
        if (p < 0) throw std::out_of_range("IndexedDeque: index before the first element");
        return static_cast<size_t>(p);
    }
    const std::deque<T>& Checked() const {
        if (_deque.empty()) throw std::out_of_range("IndexedDeque: the queue is empty");
        return _deque;
    }

    int32_t _firstIndex = 0;
    std::deque<T> _deque;
};

} // namespace Morvane::MathLib
