/*
 * Checks that composed table queries turn into the intended SQL and return the right rows. The
 * fixture seeds six stars and then installs a tracer that records each statement with its bound
 * values; tests compare both the results and that record. Composing only builds a query, while
 * calls such as Count, First or a walk over the rows run it, so the number of traced statements
 * shows how much work reached the database. Queries over one table, projections, clones, joins and
 * log output are covered.
 */
#include "common/SQLite/TableQuery.h"

#include <gtest/gtest.h>

#include <mutex>

#include "common/SQLite/SQLiteFactory.h"
#include "tests/common/SQLite/TestRows.h"
#include "tests/common/Utils/LogCapture.h"
#include "tests/common/Utils/ScratchFolder.h"

namespace {

using namespace Morvane::SQLite;
using SQLiteTestRows::Constellation;
using SQLiteTestRows::Star;
using SQLiteTestRows::StarInConstellation;

// One executed statement: its text with placeholders, and its bound values as trace text, where
// strings are quoted.
struct Traced {
    std::string sql;
    std::vector<std::string> args;
};

class TableQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = SQLiteFactory::Instance().CreateConnection(folder / "q.db", false, true);
        auto& orm = *conn->InternalObj();
        orm.CreateTable<Star>();
        orm.CreateTable<Constellation>();
        orm.CreateTable<StarInConstellation>();
        // Name, magnitude and constellation. The expected names and counts below depend on these
        // values, and lists from unsorted queries also on this order.
        const std::tuple<const char*, double, const char*> stars[] = {
            {"Sirius", -1.46, "CMa"}, {"Canopus", -0.74, "Car"}, {"Vega", 0.03, "Lyr"},
            {"Deneb", 1.25, "Cyg"},   {"Albireo", 3.05, "Cyg"},  {"Sheliak", 3.52, "Lyr"}};
        for (auto [name, mag, abbr] : stars) {
            Star s;
            s.name = name;
            s.mag = mag;
            conn->Insert(s);
            // Uses the key that the insert just above wrote into s.id, so the two inserts cannot
            // be swapped.
            conn->Insert(StarInConstellation{s.id, abbr});
        }
        conn->InsertAll(std::vector<Constellation>{{"Lyr", "Lyra"}, {"Cyg", "Cygnus"}, {"CMa", "Canis Major"}});
        // Installed after the seeding, so the record starts without the statements that filled the
        // tables.
        orm.SetTracer([this](const std::string& sql, const Orm::Args& args) {
            Traced t{sql, {}};
            for (const auto& a : args) t.args.push_back(Orm::ValueToTraceText(a));
            std::lock_guard lock(mutex);
            traced.push_back(t);
        });
        conn->Trace(true);
    }

    std::vector<Traced> TakeTrace() {
        std::lock_guard lock(mutex);
        // Hands over the record and leaves an empty one, so each call returns only the statements
        // run since the call before.
        return std::exchange(traced, {});
    }

    static std::vector<std::string> Names(const ITableQuery<Star>& q) {
        std::vector<std::string> out;
        for (const auto& s : q) out.push_back(s.name);
        return out;
    }

    NoctiloTest::ScratchFolder folder;
    std::unique_ptr<ISQLiteConnection> conn;
    std::mutex mutex;
    std::vector<Traced> traced;
};

TEST_F(TableQueryTest, WhereFirstCountAndEnumerationRunAsSqlWithBoundValues) {
    auto bright = conn->Table<Star>()->Where(Col(&Star::mag) < 1.0 && Col(&Star::name) != "Canopus");
    // Empties the record, so that the three calls below account for every entry checked.
    TakeTrace();

    // Sirius, Canopus and Vega are brighter than 1.0, and the name condition removes Canopus.
    EXPECT_EQ(bright->Count(), 2);
    EXPECT_EQ(bright->First().name, "Sirius");
    EXPECT_EQ(Names(*bright), (std::vector<std::string>{"Sirius", "Vega"}));
    auto trace = TakeTrace();
    // One statement per call: counting and limiting happen in the database, not by fetching the
    // rows first.
    ASSERT_EQ(trace.size(), 3u);
    const std::string where = " FROM \"star\" WHERE ((\"mag\" < ?) AND (\"name\" <> ?))";
    EXPECT_EQ(trace[0].sql, "SELECT COUNT(*)" + where);
    EXPECT_EQ(trace[0].args, (std::vector<std::string>{"1", "'Canopus'"}));
    EXPECT_EQ(trace[1].sql, "SELECT \"id\", \"name\", \"mag\", \"hip\"" + where + " LIMIT ?");
    // The limit of 1 is bound as well, after the values of the conditions.
    EXPECT_EQ(trace[1].args, (std::vector<std::string>{"1", "'Canopus'", "1"}));
    EXPECT_EQ(trace[2].sql, "SELECT \"id\", \"name\", \"mag\", \"hip\"" + where);

    // Text that looks like SQL is only ever a value.
    auto none = conn->Table<Star>()->Where(Col(&Star::name) == "x' OR '1'='1");
    EXPECT_FALSE(none->FirstOrDefault().has_value());
    EXPECT_THROW(none->First(), Orm::RowNotFoundException);
    // The quoted text must appear in no statement; had it been pasted in, its OR would have
    // matched all the stars.
    for (const auto& t : TakeTrace()) EXPECT_EQ(t.sql.find("OR '1'"), std::string::npos) << t.sql;
}

TEST_F(TableQueryTest, ConditionForms) {
    struct Case {
        const char* label;
        Predicate<Star> pred;
        std::vector<std::string> names;
    };
    // Some cases sit on an edge. An empty In matches nothing, and the range includes both ends,
    // 0.03 and 1.25. Comparing with nullopt must become a NULL test, since in SQL "= NULL" is true
    // for no row. The column comparison sets mag against ids 1 to 6, and even Albireo's 3.05 stays
    // below its id of 5.
    const Case cases[] = {
        {"or", Col(&Star::mag) < -1.0 || Col(&Star::mag) > 3.5, {"Sirius", "Sheliak"}},
        {"not", !(Col(&Star::mag) >= 0.0), {"Sirius", "Canopus"}},
        {"in", Col(&Star::name).In({"Vega", "Deneb", "Nope"}), {"Vega", "Deneb"}},
        {"empty in", Col(&Star::name).In(std::vector<std::string>{}), {}},
        {"starts", Col(&Star::name).StartsWith("S"), {"Sirius", "Sheliak"}},
        {"contains", Col(&Star::name).Contains("e"), {"Vega", "Deneb", "Albireo", "Sheliak"}},
        {"null", Col(&Star::hip) == std::nullopt, {"Sirius", "Canopus", "Vega", "Deneb", "Albireo", "Sheliak"}},
        {"not null", Col(&Star::hip).IsNotNull(), {}},
        {"column vs column", Col(&Star::mag) > Col(&Star::id), {}},
        {"le ge", Col(&Star::mag) <= 1.25 && Col(&Star::mag) >= 0.03, {"Vega", "Deneb"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(*conn->Table<Star>()->Where(c.pred)), c.names) << c.label;

    // LIKE wildcards in the text are matched literally.
    Star odd;
    odd.name = "50%_off";
    conn->Insert(odd);
    // Left unescaped, the two characters would act as wildcards and match all seven names instead
    // of this one. Like, in contrast, keeps the wildcards of its pattern, so "S%" finds Sirius and
    // Sheliak.
    EXPECT_EQ(conn->Table<Star>()->Where(Col(&Star::name).Contains("%_"))->Count(), 1);
    EXPECT_EQ(conn->Table<Star>()->Where(Col(&Star::name).Like("S%"))->Count(), 2);
}

TEST_F(TableQueryTest, ComposingReturnsNewQueriesAndLeavesTheOriginal) {
    auto all = conn->Table<Star>();
    auto faint = all->Where(Col(&Star::mag) > 1.0);
    auto faintLyr = faint->Where(Col(&Star::name) == "Sheliak");
    EXPECT_EQ(all->Count(), 6);
    EXPECT_EQ(faint->Count(), 3);
    EXPECT_EQ(faintLyr->Count(), 1);

    // From faintest to brightest: Sheliak, Albireo, Deneb, Vega, Canopus, Sirius. The expected
    // lists below are slices of this order.
    auto ordered = all->OrderByDescending(Col(&Star::mag));
    EXPECT_EQ(Names(*ordered->Take(2)), (std::vector<std::string>{"Sheliak", "Albireo"}));
    EXPECT_EQ(Names(*ordered->Skip(4)), (std::vector<std::string>{"Canopus", "Sirius"}));
    EXPECT_EQ(Names(*ordered->Skip(1)->Take(2)), (std::vector<std::string>{"Albireo", "Deneb"}));
    // Skipping after taking works within the taken rows: of Sheliak, Albireo and Deneb, only the
    // third is left.
    EXPECT_EQ(Names(*ordered->Take(3)->Skip(2)), (std::vector<std::string>{"Deneb"}));
    // Count respects the window: 2 here, and 1 after skipping 5 of 6.
    EXPECT_EQ(ordered->Skip(1)->Take(2)->Count(), 2);
    EXPECT_EQ(ordered->Skip(5)->Count(), 1);
    EXPECT_EQ(ordered->ElementAt(2).name, "Deneb");
    // Indexes start at 0, so 5 is the last star and 6 is already past the end.
    EXPECT_THROW(ordered->ElementAt(6), Orm::RowNotFoundException);
    EXPECT_EQ(Names(*all->OrderBy(Col(&Star::name))->Take(2)), (std::vector<std::string>{"Albireo", "Canopus"}));
    // Conditions after a limit would change its meaning; they are refused.
    EXPECT_THROW(all->Take(2)->Where(Col(&Star::mag) > 0.0), std::logic_error);

    auto trace = TakeTrace();
    // Shows that skipping is done by the statement itself and not by dropping rows after fetching
    // them.
    bool sawOffset = false;
    for (const auto& t : trace)
        if (t.sql.find("ORDER BY \"mag\" DESC LIMIT ? OFFSET ?") != std::string::npos) sawOffset = true;
    EXPECT_TRUE(sawOffset);
}

TEST_F(TableQueryTest, DeferredSelectAndClone) {
    auto q = conn->Table<Star>()->Where(Col(&Star::mag) > 3.0)->OrderBy(Col(&Star::mag));
    // The walk below and the later ToList use this same object, which must not keep the rows of
    // its first run.
    auto deferred = q->Deferred();
    std::vector<std::string> names;
    for (const auto& s : *deferred) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Albireo", "Sheliak"}));
    // Each walk runs the statement anew.
    Star late;
    late.name = "Late";
    late.mag = 4;
    conn->Insert(late);
    EXPECT_EQ(deferred->ToList().size(), 3u);

    auto mags = q->Select(Col(&Star::mag));
    EXPECT_EQ(mags->ToList(), (std::vector<double>{3.05, 3.52, 4.0}));
    TakeTrace();
    mags->First();
    // Selecting a column narrows the statement to that column, while the condition, order and
    // limit still apply.
    EXPECT_EQ(TakeTrace().at(0).sql, "SELECT \"mag\" FROM \"star\" WHERE (\"mag\" > ?) ORDER BY \"mag\" LIMIT ?");

    // A function cannot be turned into SQL, so it is applied to Star objects that have been read.
    auto upper = q->Select<std::string>([](const Star& s) { return s.name + "!"; });
    EXPECT_EQ(upper->First(), "Albireo!");

    // Maps the same table with the name alone. The clone keeps the condition and order on mag
    // although this type has no such field.
    struct NameOnly {
        std::string name;
        static Orm::TableMapping<NameOnly> DescribeTable() {
            return Orm::TableMapping<NameOnly>("star").Column("name", &NameOnly::name);
        }
    };
    auto clone = q->Clone<NameOnly>();
    EXPECT_EQ(clone->Count(), 3);
    EXPECT_EQ(clone->First().name, "Albireo");
}

// Result type of the join, filled from one row of each table.
struct StarWithConstellation {
    std::string star;
    std::string abbr;
};

TEST_F(TableQueryTest, JoinRunsOneStatement) {
    // This condition belongs to the inner query and has to end up in the WHERE of the joined
    // statement, next to the order taken from the outer query.
    auto members = conn->Table<StarInConstellation>()->Where(Col(&StarInConstellation::abbr) == "Lyr");
    auto joined = conn->Table<Star>()
                      ->OrderBy(Col(&Star::mag))
                      ->Join(*members, Col(&Star::id), Col(&StarInConstellation::starId),
                             std::function<StarWithConstellation(const Star&, const StarInConstellation&)>(
                                 [](const Star& s, const StarInConstellation& m) {
                                     return StarWithConstellation{s.name, m.abbr};
                                 }));
    TakeTrace();
    auto rows = joined->ToList();
    ASSERT_EQ(rows.size(), 2u);
    // Both members of Lyr, sorted by mag: Vega at 0.03 comes before Sheliak at 3.52.
    EXPECT_EQ(rows[0].star, "Vega");
    EXPECT_EQ(rows[1].star, "Sheliak");
    EXPECT_EQ(rows[1].abbr, "Lyr");
    EXPECT_EQ(joined->Count(), 2);
    auto trace = TakeTrace();
    // One statement for ToList and one for Count, so there is no extra query per star. Each column
    // carries its table name, which keeps equal names in the two tables apart.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].sql,
              "SELECT \"star\".\"id\", \"star\".\"name\", \"star\".\"mag\", \"star\".\"hip\", "
              "\"stars_in_constellation\".\"star_id\", \"stars_in_constellation\".\"abbr\" FROM \"star\" JOIN "
              "\"stars_in_constellation\" ON (\"star\".\"id\" = \"stars_in_constellation\".\"star_id\") WHERE "
              "(\"stars_in_constellation\".\"abbr\" = ?) ORDER BY \"star\".\"mag\"");
    EXPECT_EQ(trace[0].args, (std::vector<std::string>{"'Lyr'"}));
}

// An ITableQuery that is not the facade's own.
template <class T>
class ForeignQuery : public ITableQuery<T> {
public:
    using Ptr = typename ITableQuery<T>::Ptr;
    // The answers are placeholders that let the class be instantiated; the test needs only its
    // type to differ.
    int Count() const override { return 0; }
    Ptr Deferred() const override { return nullptr; }
    T ElementAt(int) const override { return T{}; }
    T First() const override { return T{}; }
    std::optional<T> FirstOrDefault() const override { return std::nullopt; }
    Ptr Skip(int) const override { return nullptr; }
    Ptr Take(int) const override { return nullptr; }
    Ptr Where(const Predicate<T>&) const override { return nullptr; }
    // The outer function starts a walk and returns the function that yields rows. This one gives
    // an empty optional at once, so there are no rows.
    Orm::RowSequence<T> Rows() const override {
        return Orm::RowSequence<T>([] { return [] { return std::optional<T>(); }; });
    }
};

TEST_F(TableQueryTest, JoinWithAForeignInnerQueryNamesTheOuterType) {
    ForeignQuery<StarInConstellation> foreign;
    auto outer = conn->Table<Star>();
    // Caught by hand because both the message and the parameter name are checked. The message
    // names the type of the outer query, not that of the argument, and its trailing space is part
    // of the comparison.
    try {
        outer->Join(foreign, Col(&Star::id), Col(&StarInConstellation::starId),
                    std::function<int(const Star&, const StarInConstellation&)>(
                        [](const Star&, const StarInConstellation&) { return 0; }));
        FAIL() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Inner query must have the same type as this "
                               "(Morvane::SQLite::TableQuery<SQLiteTestRows::Star>). ");
        EXPECT_EQ(e.ParamName(), "inner");
    }
}

TEST_F(TableQueryTest, DefaultTraceAndTimingLinesGoToTheLog) {
    // Removes the fixture's tracer while tracing stays switched on, so the statements take the
    // default route to the log.
    conn->InternalObj()->SetTracer(nullptr);
    conn->TimeExecution(true);
    NoctiloTest::LogCapture log;
    conn->Table<Star>()->Where(Col(&Star::name) == "Vega")->Count();
    auto traces = log.Starting("OrmConnection.Trace: ", Engine::LogType::Log);
    ASSERT_EQ(traces.size(), 1u);
    // Each bound value gets a line of its own, numbered from 0.
    EXPECT_EQ(traces[0], "OrmConnection.Trace: SELECT COUNT(*) FROM \"star\" WHERE (\"name\" = ?)\n  0: 'Vega'");
    EXPECT_EQ(log.Starting("OrmConnection.TimeExecution: finished in ", Engine::LogType::Log).size(), 1u);
    conn->Trace(false);
    conn->TimeExecution(false);
    conn->Table<Star>()->Count();
    // Still the two lines from before: with both switches off, the last Count adds nothing.
    EXPECT_EQ(log.Lines().size(), 2u);
}

} // namespace
