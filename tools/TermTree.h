// Builds the argument tree shared by the lunar and the compact planetary
// series: every term's argument is a sum of integer multiples of fundamental
// arguments, and terms whose arguments share a prefix share the rotations
// that build it. The evaluators walk the tree with a stack of (cos, sin)
// pairs, so each node costs one complex product instead of one sine per term.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace NoctiloTools {

// One factor of an argument: multiple m (non-zero) of fundamental argument i.
struct ArgumentFactor {
    int argument;
    int multiple;
    bool operator<(const ArgumentFactor& o) const {
        return argument != o.argument ? argument < o.argument : multiple < o.multiple;
    }
};

struct TreeTerm {
    int accumulator;
    double cosCoefficient;
    double sinCoefficient;
};

class TermTree {
public:
    struct Node {
        std::vector<TreeTerm> terms;
        std::map<ArgumentFactor, std::unique_ptr<Node>> children;
    };

    // factors must be sorted by argument index and hold no zero multiple.
    void Add(const std::vector<ArgumentFactor>& factors, const TreeTerm& term) {
        Node* node = &root_;
        for (const ArgumentFactor& f : factors) {
            auto& child = node->children[f];
            if (!child) {
                child = std::make_unique<Node>();
                ++nodeCount_;
            }
            node = child.get();
        }
        node->terms.push_back(term);
        ++termCount_;
        if (static_cast<int>(factors.size()) > maxDepth_) {
            maxDepth_ = static_cast<int>(factors.size());
        }
    }

    const Node& Root() const { return root_; }
    int NodeCount() const { return nodeCount_; }
    int TermCount() const { return termCount_; }
    int MaxDepth() const { return maxDepth_; }

    // Walks the tree depth first. writeNode emits the node's header and its
    // accumulator bytes; every node is closed by the pop byte 254 and the
    // stream by 255. Coefficients are appended in the order the terms are read.
    void Encode(const std::function<void(const ArgumentFactor&, const std::vector<TreeTerm>&,
                                         std::vector<std::uint8_t>&)>& writeNode,
                std::vector<std::uint8_t>& bytes, std::vector<double>& coefficients) const {
        EncodeChildren(root_, writeNode, bytes, coefficients);
        bytes.push_back(255);
    }

    // The same tree in two flat phases. Nodes are numbered from 1 in the
    // walk's order (0 is the root's (1, 0)); each names its parent and the
    // table pair that rotates the parent into it. Terms are grouped by
    // accumulator, each group in the walk's order, so an evaluator that runs
    // the nodes first and then each group adds exactly what the walk adds, in
    // the same order.
    struct Flat {
        std::vector<int> parents;
        std::vector<int> pairs;
        std::vector<std::vector<std::pair<int, TreeTerm>>> groups; // (node, term) per accumulator
    };

    Flat Flatten(int accumulators, const std::function<int(const ArgumentFactor&)>& pairOf) const {
        Flat flat;
        flat.groups.resize(static_cast<std::size_t>(accumulators));
        FlattenChildren(root_, 0, pairOf, flat);
        return flat;
    }

private:
    static void FlattenChildren(const Node& node, int index, const std::function<int(const ArgumentFactor&)>& pairOf,
                                Flat& flat) {
        for (const auto& [factor, child] : node.children) {
            flat.parents.push_back(index);
            flat.pairs.push_back(pairOf(factor));
            const int childIndex = static_cast<int>(flat.parents.size());
            for (const TreeTerm& t : child->terms) {
                flat.groups[static_cast<std::size_t>(t.accumulator)].emplace_back(childIndex, t);
            }
            FlattenChildren(*child, childIndex, pairOf, flat);
        }
    }

    static void EncodeChildren(const Node& node,
                               const std::function<void(const ArgumentFactor&, const std::vector<TreeTerm>&,
                                                        std::vector<std::uint8_t>&)>& writeNode,
                               std::vector<std::uint8_t>& bytes, std::vector<double>& coefficients) {
        for (const auto& [factor, child] : node.children) {
            writeNode(factor, child->terms, bytes);
            for (const TreeTerm& t : child->terms) {
                coefficients.push_back(t.cosCoefficient);
                coefficients.push_back(t.sinCoefficient);
            }
            EncodeChildren(*child, writeNode, bytes, coefficients);
            bytes.push_back(254);
        }
    }

    Node root_;
    int nodeCount_ = 0;
    int termCount_ = 0;
    int maxDepth_ = 0;
};

// Index of the (cos, sin) pair of multiple m of argument i in a table whose
// blocks hold, per argument and for k = 1 .. max, the pairs of +k and -k.
inline int PairIndex(const std::vector<int>& maxFactors, int argument, int multiple) {
    int entry = 0;
    for (int i = 0; i < argument; ++i) {
        entry += maxFactors[static_cast<std::size_t>(i)];
    }
    const int k = multiple < 0 ? -multiple : multiple;
    entry += k - 1;
    return 2 * entry + (multiple < 0 ? 1 : 0);
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

inline void Check(bool ok, const char* what) {
    if (!ok) {
        Fail(what);
    }
}

// Writes doubles so that they read back to the same value.
inline void WriteDoubles(std::FILE* out, const std::vector<double>& values) {
    int column = 0;
    for (double v : values) {
        std::fprintf(out, "%.17g,", v);
        if (++column == 6) {
            std::fputc('\n', out);
            column = 0;
        }
    }
    std::fputc('\n', out);
}

template <class Integer>
inline void WriteIntegers(std::FILE* out, const std::vector<Integer>& values) {
    int column = 0;
    for (Integer v : values) {
        std::fprintf(out, "%d,", static_cast<int>(v));
        if (++column == 32) {
            std::fputc('\n', out);
            column = 0;
        }
    }
    std::fputc('\n', out);
}

// The encoded tree as the two arrays of an anonymous namespace, which the
// caller has opened together with "constexpr double kCoefficients[] = {".
inline void WriteTreeArrays(std::FILE* out, const std::vector<double>& coefficients,
                            const std::vector<std::uint8_t>& bytes) {
    WriteDoubles(out, coefficients);
    std::fprintf(out, "};\n\nconstexpr std::uint8_t kInstructions[] = {\n");
    WriteIntegers(out, bytes);
    std::fprintf(out, "};\n\n} // namespace\n\n");
}

} // namespace NoctiloTools
