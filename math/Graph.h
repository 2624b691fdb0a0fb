#pragma once
#include <concepts>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Morvane::MathLib {

namespace GraphDetail {
// Vertices compare through CompareTo, on the value or through a handle.
template <typename T>
int Compare(const T& a, const T& b) {
    if constexpr (requires { a.CompareTo(b); }) return a.CompareTo(b);
    else if constexpr (requires { a->CompareTo(*b); }) return a->CompareTo(*b);
    else return a < b ? -1 : (b < a ? 1 : 0);
}

template <typename T>
std::string Text(const T& v) {
    if constexpr (requires { v.ToString(); }) return v.ToString();
    else if constexpr (requires { v->ToString(); }) return v->ToString();
    else if constexpr (std::is_convertible_v<T, std::string>) return std::string(v);
    else {
        std::ostringstream s;
        s << v;
        return s.str();
    }
}
} // namespace GraphDetail

// Vertices and ordered arcs between them. The lists are public: callers add
// to them directly, and nothing checks them for duplicates.
template <typename T>
class Graph {
public:
    std::vector<T> vertices;
    std::vector<std::pair<T, T>> arcs;

    explicit Graph(size_t n) { vertices.reserve(n); }
    explicit Graph(std::vector<T> v) : vertices(std::move(v)) {}
    Graph(std::vector<T> v, std::vector<std::pair<T, T>> a) : vertices(std::move(v)), arcs(std::move(a)) {}
    // The vertices are the arcs' ends in order of first appearance.
    explicit Graph(std::vector<std::pair<T, T>> a) : arcs(std::move(a)) {
        for (const auto& [from, to] : arcs) {
            AddUnique(from);
            AddUnique(to);
        }
    }

    // directionTo > 0: ends of the arcs leaving vertex; < 0: starts of the
    // arcs entering it; 0: both, in arc order. Duplicates are kept.
    std::vector<T> Neighbour(const T& vertex, int directionTo) const {
        std::vector<T> result;
        for (const auto& [a, b] : arcs) {
            if (directionTo >= 0 && GraphDetail::Compare(a, vertex) == 0) result.push_back(b);
            if (directionTo <= 0 && GraphDetail::Compare(b, vertex) == 0) result.push_back(a);
        }
        return result;
    }

    std::string ToString() const {
        std::string s = "[Graph]\nvertices:\n";
        for (const auto& v : vertices) s += GraphDetail::Text(v) + "\n";
        s += "arcs:\n";
        for (const auto& [a, b] : arcs) s += GraphDetail::Text(a) + " <-> " + GraphDetail::Text(b) + "\n";
        return s;
    }

private:
    void AddUnique(const T& v) {
        for (const auto& existing : vertices)
            if (existing == v) return;
        vertices.push_back(v);
    }
};

} // namespace Morvane::MathLib
