#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/SQLite/Orm/Expression.h"
#include "common/SQLite/Orm/RowSequence.h"

namespace Morvane::SQLite {

using Orm::Col;
using Orm::Field;
using Orm::Predicate;

// A typed query over one table, composed into SQL. The composing members
// return new queries and leave this one unchanged. Generic members (templates)
// work on this facade's TableQuery only; they are defined in TableQuery.h.
template <class T>
class ITableQuery {
public:
    using Ptr = std::shared_ptr<ITableQuery<T>>;
    using iterator = typename Orm::RowSequence<T>::iterator;

    virtual ~ITableQuery() = default;

    template <class U>
    std::shared_ptr<ITableQuery<U>> Clone() const;
    virtual int Count() const = 0;
    virtual Ptr Deferred() const = 0;
    virtual T ElementAt(int index) const = 0;
    virtual T First() const = 0;
    virtual std::optional<T> FirstOrDefault() const = 0;
    template <class TInner, class TKey, class TResult>
    std::shared_ptr<ITableQuery<TResult>> Join(const ITableQuery<TInner>& inner, const Field<T, TKey>& outerKeySelector,
                                               const Field<TInner, TKey>& innerKeySelector,
                                               std::function<TResult(const T&, const TInner&)> resultSelector) const;
    template <class U>
    Ptr OrderBy(const Field<T, U>& orderExpr) const;
    template <class U>
    Ptr OrderByDescending(const Field<T, U>& orderExpr) const;
    template <class TResult>
    std::shared_ptr<ITableQuery<TResult>> Select(const Field<T, TResult>& selector) const;
    template <class TResult>
    std::shared_ptr<ITableQuery<TResult>> Select(std::function<TResult(const T&)> selector) const;
    virtual Ptr Skip(int n) const = 0;
    virtual Ptr Take(int n) const = 0;
    virtual Ptr Where(const Predicate<T>& predExpr) const = 0;

    // Enumeration runs the query.
    virtual Orm::RowSequence<T> Rows() const = 0;
    iterator begin() const { return Rows().begin(); }
    iterator end() const { return iterator(); }
    std::vector<T> ToList() const { return Rows().ToList(); }
};

} // namespace Morvane::SQLite
