/*
 * Implements the query interface on top of a mapper query. Calls that refine a query pass to the
 * wrapped one, and Wrap puts the mapper's result into a new facade object, so the query they were
 * called on stays as it was. Member templates cannot be virtual, so Clone, Join, OrderBy and
 * Select are defined below for the interface itself and find the wrapped query by a checked cast
 * to TableQuery.
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "common/SQLite/ArgumentException.h"
#include "common/SQLite/ITableQuery.h"
#include "common/SQLite/Orm/OrmTableQuery.h"

namespace Morvane::SQLite {

namespace detail {
// Gives a readable type name for error messages, or the raw one if demangling fails.
// __cxa_demangle allocates its result with malloc, so it is copied into name and then freed;
// freeing null is harmless.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}
} // namespace detail

// The facade's query: wraps one mapper table query and hands every call to it.
template <class T>
class TableQuery : public ITableQuery<T> {
public:
    using Ptr = typename ITableQuery<T>::Ptr;

    // A query over T's whole table on the mapper connection.
    explicit TableQuery(std::shared_ptr<Orm::OrmConnection> conn) : internalObj_(std::move(conn)) {}
    // Wraps an existing mapper query.
    explicit TableQuery(Orm::OrmTableQuery<T> query) : internalObj_(std::move(query)) {}

    const Orm::OrmTableQuery<T>& InternalObj() const { return internalObj_; }

    int Count() const override { return internalObj_.Count(); }
    Ptr Deferred() const override { return Wrap(internalObj_.Deferred()); }
    T ElementAt(int index) const override { return internalObj_.ElementAt(index); }
    T First() const override { return internalObj_.First(); }
    std::optional<T> FirstOrDefault() const override { return internalObj_.FirstOrDefault(); }
    Ptr Skip(int n) const override { return Wrap(internalObj_.Skip(n)); }
    Ptr Take(int n) const override { return Wrap(internalObj_.Take(n)); }
    Ptr Where(const Predicate<T>& predExpr) const override { return Wrap(internalObj_.Where(predExpr)); }
    Orm::RowSequence<T> Rows() const override { return internalObj_.Rows(); }

    // U is separate from the class's T because Join, Select and Clone can lead to another row
    // type: TableQuery<T>::Wrap then returns an ITableQuery<U>.
    template <class U>
    static std::shared_ptr<ITableQuery<U>> Wrap(Orm::OrmTableQuery<U> q) {
        return std::make_shared<TableQuery<U>>(std::move(q));
    }

    // The facade's own query behind an ITableQuery; throws for other implementations.
    static const TableQuery& Of(const ITableQuery<T>& query, const char* operation) {
        // The pointer form of dynamic_cast gives null for a foreign implementation, which lets the
        // error name the operation instead of surfacing as std::bad_cast.
        const auto* self = dynamic_cast<const TableQuery*>(&query);
        if (!self) throw std::logic_error(std::string("TableQuery.") + operation + ": not a query of this facade");
        return *self;
    }

private:
    // Held by value, so this object keeps its own mapper query for as long as it lives.
    Orm::OrmTableQuery<T> internalObj_;
};

// ---- generic members of ITableQuery ----

template <class T>
template <class U>
std::shared_ptr<ITableQuery<U>> ITableQuery<T>::Clone() const {
    // The word "template" is required before Clone<U>, since the type of InternalObj() depends on
    // T and "<" would otherwise be read as less-than.
    return TableQuery<T>::Wrap(TableQuery<T>::Of(*this, "Clone").InternalObj().template Clone<U>());
}

template <class T>
template <class TInner, class TKey, class TResult>
std::shared_ptr<ITableQuery<TResult>>
ITableQuery<T>::Join(const ITableQuery<TInner>& inner, const Field<T, TKey>& outerKeySelector,
                     const Field<TInner, TKey>& innerKeySelector,
                     std::function<TResult(const T&, const TInner&)> resultSelector) const {
    // The inner query is cast here and not through Of, so that a foreign one is reported as a bad
    // argument named "inner". This test comes first; a foreign outer query is then caught by Of
    // with a logic_error. TInner may differ from T, as only the implementation has to match.
    const auto* innerQuery = dynamic_cast<const TableQuery<TInner>*>(&inner);
    if (!innerQuery) {
        // ITableQuery is polymorphic, so typeid(*this) names the outer query's actual class, not
        // the interface.
        throw ArgumentException(
            "Inner query must have the same type as this (" + detail::TypeName(typeid(*this)) + "). ", "inner");
    }
    return TableQuery<T>::Wrap(
        TableQuery<T>::Of(*this, "Join")
            .InternalObj()
            .Join(innerQuery->InternalObj(), outerKeySelector, innerKeySelector, std::move(resultSelector)));
}

template <class T>
template <class U>
typename ITableQuery<T>::Ptr ITableQuery<T>::OrderBy(const Field<T, U>& orderExpr) const {
    return TableQuery<T>::Wrap(TableQuery<T>::Of(*this, "OrderBy").InternalObj().OrderBy(orderExpr));
}

template <class T>
template <class U>
typename ITableQuery<T>::Ptr ITableQuery<T>::OrderByDescending(const Field<T, U>& orderExpr) const {
    return TableQuery<T>::Wrap(
        TableQuery<T>::Of(*this, "OrderByDescending").InternalObj().OrderByDescending(orderExpr));
}

template <class T>
template <class TResult>
std::shared_ptr<ITableQuery<TResult>> ITableQuery<T>::Select(const Field<T, TResult>& selector) const {
    // This overload passes on a member of the row, which the mapper gets as a Field and not as an
    // opaque function.
    return TableQuery<T>::Wrap(TableQuery<T>::Of(*this, "Select").InternalObj().Select(selector));
}

template <class T>
template <class TResult>
std::shared_ptr<ITableQuery<TResult>> ITableQuery<T>::Select(std::function<TResult(const T&)> selector) const {
    // TResult is spelled out because it names the row type of the new query, and the callable is
    // moved on to avoid copying what it captured.
    return TableQuery<T>::Wrap(
        TableQuery<T>::Of(*this, "Select").InternalObj().template Select<TResult>(std::move(selector)));
}

} // namespace Morvane::SQLite
