#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::SQLite::Orm {

// A sequence of rows that runs its statement anew each time it is walked.
// Walking is single-pass: an iterator pulls rows one at a time.
template <class T>
class RowSequence {
public:
    using Pull = std::function<std::optional<T>()>;
    using Start = std::function<Pull()>;

    explicit RowSequence(Start start) : start_(std::move(start)) {}

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        explicit iterator(Pull pull) : pull_(std::make_shared<Pull>(std::move(pull))) { Advance(); }

        reference operator*() const { return *current_; }
        pointer operator->() const { return &*current_; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const iterator& a, const iterator& b) { return a.pull_ == b.pull_; }

    private:
        void Advance() {
            current_ = (*pull_)();
            if (!current_) pull_.reset();
        }
        std::shared_ptr<Pull> pull_;
        std::optional<T> current_;
    };

    iterator begin() const { return iterator(start_()); }
    iterator end() const { return iterator(); }

    std::vector<T> ToList() const {
        std::vector<T> out;
        for (auto& row : *this) out.push_back(row);
        return out;
    }

private:
    Start start_;
};

} // namespace Morvane::SQLite::Orm
