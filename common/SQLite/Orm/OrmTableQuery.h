#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/SQLite/Orm/Expression.h"
#include "common/SQLite/Orm/OrmConnection.h"
#include "common/SQLite/Orm/RowSequence.h"
#include "common/SQLite/Orm/TableMapping.h"

namespace Morvane::SQLite::Orm {

// A query over a table, composed into one SELECT: conditions become WHERE,
// orderings ORDER BY, Take and Skip LIMIT and OFFSET, with every value bound.
// A query never changes; each composing call returns a new one. Its statement
// runs anew each time it is counted or walked.
template <class T>
class OrmTableQuery {
public:
    using Reader = std::function<T(const Statement&)>;

    // All rows of T's table.
    explicit OrmTableQuery(std::shared_ptr<OrmConnection> conn) : conn_(std::move(conn)) {
        const auto& m = MappingOf<T>();
        table_ = m.TableName();
        from_ = QuoteIdentifier(table_);
        select_ = ColumnList<T>(false);
        reader_ = MappedReader<T>(0);
    }

    const std::shared_ptr<OrmConnection>& Connection() const { return conn_; }

    OrmTableQuery Where(const Predicate<T>& predicate) const {
        RequireComposable("Where");
        OrmTableQuery q = *this;
        q.where_ = where_ ? Expr::Binary("AND", where_, predicate.Expression()) : predicate.Expression();
        return q;
    }

    // Each ordering adds a key after those already given.
    template <class U>
    OrmTableQuery OrderBy(const Field<T, U>& field) const {
        return Ordered(field.Expression(), false);
    }
    template <class U>
    OrmTableQuery OrderByDescending(const Field<T, U>& field) const {
        return Ordered(field.Expression(), true);
    }

    OrmTableQuery Take(long long n) const {
        OrmTableQuery q = *this;
        n = std::max(0LL, n);
        q.limit_ = limit_ ? std::min(*limit_, n) : n;
        return q;
    }
    OrmTableQuery Skip(long long n) const {
        OrmTableQuery q = *this;
        n = std::max(0LL, n);
        q.offset_ = offset_.value_or(0) + n;
        if (limit_) q.limit_ = std::max(0LL, *limit_ - n);
        return q;
    }

    // Enumeration then maps rows one at a time while the statement steps.
    OrmTableQuery Deferred() const {
        OrmTableQuery q = *this;
        q.deferred_ = true;
        return q;
    }

    // The same statement, its rows mapped to U by column name.
    template <class U>
    OrmTableQuery<U> Clone() const {
        OrmTableQuery<U> q(conn_, *this);
        q.reader_ = [](const Statement& s) { return OrmConnection::ReadRow<U>(s, OrmConnection::ColumnsByName<U>(s)); };
        return q;
    }

    // Projects one column in SQL.
    template <class R>
    OrmTableQuery<R> Select(const Field<T, R>& field) const {
        OrmTableQuery<R> q(conn_, *this);
        Args none;
        q.select_.clear();
        field.Expression()->Render(q.select_, none, qualify_);
        q.reader_ = [](const Statement& s) { return ColumnCodec<R>::FromValue(s.Column(0)); };
        q.composable_ = false;
        return q;
    }
    // Maps each selected row through selector (a projection, not a filter).
    template <class R>
    OrmTableQuery<R> Select(std::function<R(const T&)> selector) const {
        OrmTableQuery<R> q(conn_, *this);
        auto reader = reader_;
        q.reader_ = [reader, selector](const Statement& s) { return selector(reader(s)); };
        q.composable_ = false;
        return q;
    }

    // An inner join on outerKey = innerKey; each pair of rows goes through
    // resultSelector. Both queries must be whole-table queries, optionally
    // with conditions and orderings.
    template <class TInner, class TKey, class TResult>
    OrmTableQuery<TResult> Join(const OrmTableQuery<TInner>& inner, const Field<T, TKey>& outerKey,
                                const Field<TInner, TKey>& innerKey,
                                std::function<TResult(const T&, const TInner&)> resultSelector) const {
        if (!IsPlainTable() || !inner.IsPlainTable())
            throw std::logic_error("OrmTableQuery.Join: both sides must be table queries without Take, Skip or Select");
        OrmTableQuery<TResult> q(conn_, *this);
        Args none;
        q.from_ = from_ + " JOIN " + inner.from_ + " ON ";
        Expr::Binary("=", outerKey.Expression(), innerKey.Expression())->Render(q.from_, none, true);
        q.select_ = ColumnList<T>(true) + ", " + ColumnList<TInner>(true);
        q.qualify_ = true;
        q.where_ =
            where_ && inner.where_ ? Expr::Binary("AND", where_, inner.where_) : (where_ ? where_ : inner.where_);
        q.order_ = order_;
        q.order_.insert(q.order_.end(), inner.order_.begin(), inner.order_.end());
        auto outerReader = MappedReader<T>(0);
        auto innerReader = MappedReader<TInner>(static_cast<int>(MappingOf<T>().Columns().size()));
        q.reader_ = [outerReader, innerReader, resultSelector](const Statement& s) {
            return resultSelector(outerReader(s), innerReader(s));
        };
        q.composable_ = false;
        return q;
    }

    int Count() const {
        Args args;
        std::string sql;
        if (limit_ || offset_) {
            sql = "SELECT COUNT(*) FROM (" + BuildSql("1", args) + ")";
        } else {
            sql = "SELECT COUNT(*) FROM " + from_;
            AppendWhere(sql, args);
        }
        return conn_->template ExecuteScalar<int>(sql, args);
    }

    T ElementAt(long long index) const {
        if (index < 0) throw std::out_of_range("OrmTableQuery.ElementAt: negative index");
        return Skip(index).First();
    }

    // Throws RowNotFoundException when the query selects no row.
    T First() const {
        auto row = FirstOrDefault();
        if (!row) throw RowNotFoundException("OrmTableQuery.First: no row in " + Describe());
        return std::move(*row);
    }

    std::optional<T> FirstOrDefault() const {
        Args args;
        std::string sql = Take(1).BuildSql(select_, args);
        std::optional<T> row;
        conn_->ForEachRow(sql, args, [&](const Statement& s) {
            row = reader_(s);
            return false;
        });
        return row;
    }

    std::vector<T> ToList() const {
        Args args;
        std::string sql = BuildSql(select_, args);
        std::vector<T> out;
        conn_->ForEachRow(sql, args, [&](const Statement& s) {
            out.push_back(reader_(s));
            return true;
        });
        return out;
    }

    // Walks the rows: a deferred query maps them while stepping, any other
    // reads them all first.
    RowSequence<T> Rows() const {
        OrmTableQuery q = *this;
        if (!deferred_) {
            return RowSequence<T>([q]() -> typename RowSequence<T>::Pull {
                auto rows = std::make_shared<std::vector<T>>(q.ToList());
                auto next = std::make_shared<size_t>(0);
                return [rows, next]() -> std::optional<T> {
                    if (*next >= rows->size()) return std::nullopt;
                    return (*rows)[(*next)++];
                };
            });
        }
        return RowSequence<T>([q]() -> typename RowSequence<T>::Pull {
            Args args;
            std::string sql = q.BuildSql(q.select_, args);
            auto cursor = std::make_shared<OrmConnection::Cursor>(q.conn_, sql, args);
            auto reader = q.reader_;
            return [cursor, reader]() -> std::optional<T> {
                std::optional<T> row;
                cursor->Next([&](const Statement& s) { row = reader(s); });
                return row;
            };
        });
    }

    // The SELECT this query runs, with its arguments appended to args.
    std::string SelectSql(Args& args) const { return BuildSql(select_, args); }

private:
    template <class>
    friend class OrmTableQuery;

    // A query of T over the source of another query (retyping).
    template <class S>
    OrmTableQuery(std::shared_ptr<OrmConnection> conn, const OrmTableQuery<S>& source)
        : conn_(std::move(conn)), table_(source.table_), from_(source.from_), select_(source.select_),
          qualify_(source.qualify_), composable_(source.composable_), where_(source.where_), order_(source.order_),
          limit_(source.limit_), offset_(source.offset_), deferred_(source.deferred_) {}

    template <class R>
    static std::string ColumnList(bool qualify) {
        const auto& m = MappingOf<R>();
        std::string list;
        for (const auto& c : m.Columns()) {
            if (!list.empty()) list += ", ";
            if (qualify) list += QuoteIdentifier(m.TableName()) + ".";
            list += QuoteIdentifier(c.name);
        }
        return list;
    }

    template <class R>
    static std::function<R(const Statement&)> MappedReader(int firstColumn) {
        return [firstColumn](const Statement& s) {
            const auto& columns = MappingOf<R>().Columns();
            R row{};
            for (size_t i = 0; i < columns.size(); ++i)
                columns[i].set(row, s.Column(firstColumn + static_cast<int>(i)));
            return row;
        };
    }

    bool IsPlainTable() const { return composable_ && !table_.empty() && !limit_ && !offset_; }

    void RequireComposable(const char* op) const {
        if (!composable_) throw std::logic_error(std::string("OrmTableQuery.") + op + ": not after Select or Join");
        if (limit_ || offset_) throw std::logic_error(std::string("OrmTableQuery.") + op + ": not after Take or Skip");
    }

    OrmTableQuery Ordered(ExprPtr e, bool descending) const {
        RequireComposable("OrderBy");
        OrmTableQuery q = *this;
        q.order_.emplace_back(std::move(e), descending);
        return q;
    }

    void AppendWhere(std::string& sql, Args& args) const {
        if (!where_) return;
        sql += " WHERE ";
        where_->Render(sql, args, qualify_);
    }

    std::string BuildSql(const std::string& selectList, Args& args) const {
        std::string sql = "SELECT " + selectList + " FROM " + from_;
        AppendWhere(sql, args);
        for (size_t i = 0; i < order_.size(); ++i) {
            sql += i ? ", " : " ORDER BY ";
            order_[i].first->Render(sql, args, qualify_);
            if (order_[i].second) sql += " DESC";
        }
        if (limit_ || offset_) {
            sql += " LIMIT ?";
            args.emplace_back(static_cast<std::int64_t>(limit_.value_or(-1)));
        }
        if (offset_) {
            sql += " OFFSET ?";
            args.emplace_back(static_cast<std::int64_t>(*offset_));
        }
        return sql;
    }

    std::string Describe() const { return table_.empty() ? from_ : table_; }

    std::shared_ptr<OrmConnection> conn_;
    std::string table_;
    std::string from_;
    std::string select_;
    bool qualify_ = false;
    bool composable_ = true;
    Reader reader_;
    ExprPtr where_;
    std::vector<std::pair<ExprPtr, bool>> order_;
    std::optional<long long> limit_;
    std::optional<long long> offset_;
    bool deferred_ = false;
};

// ---- OrmConnection members that need table queries ----

template <class T>
OrmTableQuery<T> OrmConnection::Table() {
    return OrmTableQuery<T>(shared_from_this());
}

template <class T, class K>
requires(!IsPredicate<K>::value) std::optional<T> OrmConnection::Find(const K& pk) {
    const auto* column = RequirePrimaryKey(MappingOf<T>(), "Find");
    Predicate<T> byKey(
        Expr::Binary("=", Expr::Column(MappingOf<T>().TableName(), column->name), Expr::Literal(Arg(pk))));
    return Table<T>().Where(byKey).FirstOrDefault();
}

template <class T>
std::optional<T> OrmConnection::Find(const Predicate<T>& predicate) {
    return Table<T>().Where(predicate).FirstOrDefault();
}

template <class T, class K>
requires(!IsPredicate<K>::value) T OrmConnection::Get(const K& pk) {
    auto row = Find<T>(pk);
    if (!row)
        throw RowNotFoundException("OrmConnection.Get: no row in " + MappingOf<T>().TableName() + " with that key");
    return std::move(*row);
}

template <class T>
T OrmConnection::Get(const Predicate<T>& predicate) {
    return Table<T>().Where(predicate).First();
}

} // namespace Morvane::SQLite::Orm
