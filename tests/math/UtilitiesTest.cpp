/*
 * Pins down the small helpers of the math library: caches, a graph, an indexed deque, MD5,
 * shuffles and a normal generator. The cache and generator tests hand in lambdas that count their
 * calls, so a remembered answer can be told from a recomputed one. Tests with statistical bounds
 * use fixed seeds, while calls without a given generator are checked only for results that hold
 * whatever is drawn.
 */
#include "math/Cache.h"
#include "math/CacheEx.h"
#include "math/Cryptography.h"
#include "math/Graph.h"
#include "math/IndexedDeque.h"
#include "math/ListExtension.h"
#include "math/NormalRandom.h"
#include "math/Vector3D.h"

#include "platform/Core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

using namespace Morvane;
using namespace Morvane::MathLib;

TEST(Cache, DefaultParameterComputesOnFirstUse) {
    int calls = 0;
    Cache<std::string, int, bool> visible([&](const std::string&, const int& frame) {
        ++calls;
        return frame == 0;
    });
    // Frame 0 must compute: the remembered default is not a result.
    EXPECT_TRUE(visible.CachedData("a", 0));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(visible.CachedData("a", 0));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(visible.CachedData("a", 1));
    EXPECT_EQ(calls, 2);
    visible.Invalidate();
    EXPECT_TRUE(visible.CachedData("a", 0));
    EXPECT_EQ(calls, 3);
}

TEST(Cache, JulianDateZeroAndNaNParameters) {
    int calls = 0;
    Cache<int, double, Vector3D> centre([&](const int&, const double& jd) {
        ++calls;
        return Vector3D(jd + 1, 0, 0);
    });
    // 0.0 is also the value of a default double, so this first call must still compute.
    EXPECT_EQ(centre.CachedData(0, 0.0).x, 1.0);
    EXPECT_EQ(calls, 1);
    double nan = std::nan("");
    centre.CachedData(0, nan);
    // NaN never equals itself under ==, so a plain comparison would recompute here. The count of 2
    // (one for 0.0, one for the first NaN) demands that a repeated NaN counts as the same
    // parameter.
    centre.CachedData(0, nan);
    EXPECT_EQ(calls, 2);
}

TEST(Cache, ObjectDoesNotTakePartButCacheExKeepsOnePerObject) {
    auto f = [](const int& obj, const int& frame) { return obj * 100 + frame; };
    Cache<int, int, int> one(f);
    EXPECT_EQ(one.CachedData(1, 5), 105);
    // Object 2 gets the answer of object 1, because only the parameter is compared. Data skips the
    // remembered value and gives 2 * 100 + 5 = 205.
    EXPECT_EQ(one.CachedData(2, 5), 105);
    EXPECT_EQ(one.Data(2, 5), 205);
    int calls = 0;
    CacheEx<int, int, int> many([&](const int& obj, const int& frame) {
        ++calls;
        return obj * 100 + frame;
    });
    EXPECT_EQ(many.CachedData(1, 5), 105);
    EXPECT_EQ(many.CachedData(2, 5), 205);
    EXPECT_EQ(many.CachedData(1, 5), 105);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(many.CachedData(1, 6), 106);
    // A new parameter drops the results of all objects, not just the one asked for: frame 5 held
    // two entries, frame 6 starts again with one.
    EXPECT_EQ(many.Count(), 1u);
    many.Invalidate();
    many.CachedData(1, 6);
    many.CachedData(2, 6);
    // Two calls for frame 5, one for frame 6, then two more after Invalidate make 5.
    EXPECT_EQ(calls, 5);
}

TEST(Cache, IsNewUsesTheResultEquality) {
    Vector3D value(1, 2, 3);
    Cache<int, int, Vector3D> c([&](const int&, const int&) { return value; });
    EXPECT_TRUE(c.IsNew(0, 0));
    // A shift of 1e-7 lies within the tolerance of Vector3D's ==, so the recomputed value does not
    // count as new. The shift of 1 below does.
    value.x += 1e-7;
    EXPECT_FALSE(c.IsNew(0, 0));
    value.x += 1;
    EXPECT_TRUE(c.IsNew(0, 0));
    CacheEx<int, int, Vector3D> e([&](const int&, const int&) { return value; });
    EXPECT_TRUE(e.IsNew(4, 0));
    EXPECT_FALSE(e.IsNew(4, 0));
    EXPECT_TRUE(e.IsNew(5, 0));
}

namespace {
// Vertex type whose order, text and equality all rest on the name, so two Stars with one name are
// the same vertex.
struct Star {
    std::string name;
    int CompareTo(const Star& o) const { return name.compare(o.name); }
    std::string ToString() const { return name; }
    friend bool operator==(const Star& a, const Star& b) { return a.name == b.name; }
};
std::vector<std::string> Names(const std::vector<Star>& v) {
    std::vector<std::string> n;
    for (const auto& s : v) n.push_back(s.name);
    return n;
}
} // namespace

TEST(Graph, VerticesFromArcsAndNeighbours) {
    Star A{"A"}, B{"B"}, C{"C"};
    Graph<Star> g(std::vector<std::pair<Star, Star>>{{A, B}, {B, C}, {A, C}});
    EXPECT_EQ(Names(g.vertices), (std::vector<std::string>{"A", "B", "C"}));
    // Direction 1 follows arcs from first to second, -1 goes backwards and 0 takes both. Results
    // come in arc order, which is why C yields B before A.
    EXPECT_EQ(Names(g.Neighbour(A, 1)), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Names(g.Neighbour(C, -1)), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Names(g.Neighbour(B, 0)), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(g.ToString(), "[Graph]\nvertices:\nA\nB\nC\narcs:\nA <-> B\nB <-> C\nA <-> C\n");
    g.arcs.push_back({A, B});
    // Arcs added later are seen at once, and a repeated arc repeats its neighbour; nothing is
    // merged.
    EXPECT_EQ(Names(g.Neighbour(A, 1)), (std::vector<std::string>{"B", "C", "B"}));
}

TEST(Graph, EmptyGraphPrintsHeadings) {
    Graph<int> g(8);
    EXPECT_EQ(g.ToString(), "[Graph]\nvertices:\narcs:\n");
    // The number given to the constructor reserves room only; the graph still has no vertices.
    EXPECT_GE(g.vertices.capacity(), 8u);
}

TEST(IndexedDeque, IndicesStayWithTheirElements) {
    IndexedDeque<char> q;
    q.AddLast('a');
    q.AddLast('b');
    q.AddFirst('c');
    // AddFirst moves the first index down to -1 instead of shifting the others, so 'a' keeps index
    // 0 and 'b' index 1.
    EXPECT_EQ(q.FirstIndex(), -1);
    EXPECT_EQ(q.LastIndex(), 1);
    EXPECT_EQ(q[-1], 'c');
    EXPECT_EQ(q[0], 'a');
    EXPECT_EQ(q[1], 'b');
    q.RemoveFirst();
    EXPECT_EQ(q.FirstIndex(), 0);
    EXPECT_EQ(q[0], 'a');
    q.RemoveLast();
    EXPECT_EQ(q.Last(), 'a');
    EXPECT_THROW(q[1], std::out_of_range);
    EXPECT_THROW(q[-1], std::out_of_range);
}

TEST(IndexedDeque, EmptyCasesAndRenumbering) {
    IndexedDeque<double> q;
    // With no elements the last index is one below the first: 0 - 1.
    EXPECT_EQ(q.LastIndex(), -1);
    q.FirstIndex(5);
    // The first element added to an empty deque takes the set index itself, so it lands on 5 and
    // not on 4.
    q.AddFirst(1.5);
    EXPECT_EQ(q[5], 1.5);
    EXPECT_EQ(q.FirstIndex(), 5);
    q.Clear();
    EXPECT_EQ(q.FirstIndex(), 0);
    EXPECT_THROW(q.RemoveFirst(), std::out_of_range);
    // The failed removal must leave the index alone; stepping it before the check for emptiness
    // would give 1 here.
    EXPECT_EQ(q.FirstIndex(), 0);
    EXPECT_THROW(q.RemoveLast(), std::out_of_range);
    EXPECT_THROW(q.First(), std::out_of_range);
}

TEST(Cryptography, Md5OfAsciiText) {
    EXPECT_EQ(Cryptography::MD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Cryptography::MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Cryptography::MD5Hash("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    // Non-ASCII letters hash as question marks, one per UTF-16 unit.
    EXPECT_EQ(Cryptography::MD5Hash("caf\xC3\xA9"), Cryptography::MD5Hash("caf?"));
    // Four UTF-8 bytes encode one character beyond the 16-bit range, which takes two UTF-16 units
    // and so two question marks.
    EXPECT_EQ(Cryptography::MD5Hash("\xF0\x9F\x8C\x99"), Cryptography::MD5Hash("??"));
    // The byte FF never occurs in valid UTF-8; it counts as one bad character and the letters
    // around it survive.
    EXPECT_EQ(Cryptography::MD5Hash("a\xFFz"), Cryptography::MD5Hash("a?z"));
}

TEST(ListExtension, ShuffleKeepsTheItems) {
    std::vector<int> empty;
    ListExtension::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> many(50);
    std::iota(many.begin(), many.end(), 0);
    std::mt19937 g(3);
    ListExtension::Shuffle(many, g);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    // Staying in order by chance has odds of 1 in 50!, so equality would mean that nothing was
    // moved.
    EXPECT_NE(many, sorted);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
}

TEST(ListExtension, WeightedShuffleDrawsByWeightAndNeverOverruns) {
    std::mt19937 g(11);
    std::vector<int> firstCount(4, 0);
    for (int trial = 0; trial < 4000; ++trial) {
        std::vector<char> list{'a', 'b', 'c', 'd'};
        std::vector<int32_t> w{3, 1, 0, 5};
        ListExtension::WeightedShuffle(list, w, g);
        std::vector<char> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<char>{'a', 'b', 'c', 'd'}));
        // Zero weight comes last once every other weight is drawn.
        EXPECT_EQ(list[3], 'c');
        ++firstCount[static_cast<size_t>(list[0] - 'a')];
    }
    // Expected shares of the first place: 3/9, 1/9, 0, 5/9.
    EXPECT_NEAR(firstCount[0] / 4000.0, 3.0 / 9, 0.04);
    // For a share of 1/9 over 4000 trials the standard deviation is about 0.005, so 0.03 leaves
    // six of them.
    EXPECT_NEAR(firstCount[1] / 4000.0, 1.0 / 9, 0.03);
    EXPECT_EQ(firstCount[2], 0);
    EXPECT_NEAR(firstCount[3] / 4000.0, 5.0 / 9, 0.04);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<int> list{1, 2, 3};
        std::vector<int32_t> w{0, 0, 5};
        ListExtension::WeightedShuffle(list, w);
        // Only item 3 has weight, so it comes first whatever is drawn.
        EXPECT_EQ(list[0], 3);
    }
    std::vector<int> zeros{1, 2, 3, 4};
    std::vector<int32_t> zw{0, 0, 0, 0};
    // With a total weight of zero there is nothing to draw by, yet the call must end and keep all
    // items.
    ListExtension::WeightedShuffle(zeros, zw, g);
    std::sort(zeros.begin(), zeros.end());
    EXPECT_EQ(zeros, (std::vector<int>{1, 2, 3, 4}));
}

TEST(NormalRandom, BoxMullerWithSpare) {
    int draws = 0;
    std::vector<double> uniforms{0.25, 0.125, 0.5, 0.75};
    NormalRandom r([&]() { return uniforms[static_cast<size_t>(draws++ % 4)]; });
    double first = r.Next(4);
    EXPECT_EQ(draws, 2);
    // Each pair of uniforms gives two normals; the second is kept and handed out here without
    // drawing.
    double second = r.Next(4);
    EXPECT_EQ(draws, 2);
    // The argument of Next is the variance, so it goes under the root: sqrt(-2 * ln 0.25 * 4) is
    // about 3.330. The angle is an eighth of a turn, so both results are about 2.355.
    double radius = std::sqrt(-2 * std::log(0.25) * 4);
    EXPECT_NEAR(first, radius * std::cos(2 * M_PI * 0.125), 1e-12);
    EXPECT_NEAR(second, radius * std::sin(2 * M_PI * 0.125), 1e-12);
    r.Next(4);
    EXPECT_EQ(draws, 4);
    NormalRandom zero(5);
    EXPECT_EQ(zero.Next(0), 0.0);
    NormalRandom tiny([]() { return 0.0; });
    // The logarithm of 0 is minus infinity, so a uniform of exactly 0 must not reach the result as
    // it is.
    EXPECT_TRUE(std::isfinite(tiny.Next(1)));
}

TEST(NormalRandom, SeededSampleHasTheVariance) {
    NormalRandom r(42);
    double sum = 0, sq = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        double v = r.Next(9);
        sum += v;
        sq += v * v;
    }
    // The mean of 20000 values with deviation 3 has a standard error of about 0.021, and their
    // mean square one of about 0.09, so both bounds leave more than four errors.
    EXPECT_NEAR(sum / n, 0, 0.1);
    EXPECT_NEAR(sq / n, 9, 0.4);
}
