#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/SQLite/Orm/TableMapping.h"
#include "common/SQLite/Orm/Value.h"

namespace Morvane::SQLite::Orm {

class Expr;
using ExprPtr = std::shared_ptr<const Expr>;

// A node of an SQL condition or ordering term. Values never become SQL text:
// a literal renders as "?" and its value is appended to the bound arguments.
class Expr {
public:
    enum class Kind { Column, Literal, Binary, Not, Postfix, In, Like };

    static ExprPtr Column(std::string table, std::string column);
    static ExprPtr Literal(Value value);
    // op is one of the fixed operators of this file ("=", "<>", "<", "AND", ...).
    static ExprPtr Binary(const char* op, ExprPtr left, ExprPtr right);
    static ExprPtr Not(ExprPtr operand);
    static ExprPtr Postfix(ExprPtr operand, const char* suffix);
    static ExprPtr In(ExprPtr operand, std::vector<Value> values);
    // pattern is matched with LIKE and '\' as its escape character.
    static ExprPtr Like(ExprPtr operand, std::string pattern);

    // qualify writes columns as "table"."column", as joins need.
    void Render(std::string& sql, Args& args, bool qualify) const;

private:
    static std::shared_ptr<Expr> Make(Kind kind, ExprPtr left);

    Kind kind_ = Kind::Literal;
    std::string table_, column_;
    const char* op_ = "";
    ExprPtr left_, right_;
    std::vector<Value> values_;
};

// Escapes LIKE wildcards so that text matches itself.
std::string EscapeLike(const std::string& text);

// A condition over the rows of T.
template <class T>
class Predicate {
public:
    explicit Predicate(ExprPtr e) : expr_(std::move(e)) {}
    const ExprPtr& Expression() const { return expr_; }

    friend Predicate operator&&(const Predicate& a, const Predicate& b) {
        return Predicate(Expr::Binary("AND", a.expr_, b.expr_));
    }
    friend Predicate operator||(const Predicate& a, const Predicate& b) {
        return Predicate(Expr::Binary("OR", a.expr_, b.expr_));
    }
    friend Predicate operator!(const Predicate& a) { return Predicate(Expr::Not(a.expr_)); }

private:
    ExprPtr expr_;
};

// A column of T's table, named by the data member it is bound to: Col(&Star::mag).
template <class T, class M>
class Field {
public:
    using Row = T;
    using Member = M;

    explicit Field(M T::*member)
        : expr_(Expr::Column(MappingOf<T>().TableName(), MappingOf<T>().FindByMember(member).name)) {}
    const ExprPtr& Expression() const { return expr_; }

    Predicate<T> IsNull() const { return Predicate<T>(Expr::Postfix(expr_, " IS NULL")); }
    Predicate<T> IsNotNull() const { return Predicate<T>(Expr::Postfix(expr_, " IS NOT NULL")); }
    Predicate<T> Like(const std::string& pattern) const { return Predicate<T>(Expr::Like(expr_, pattern)); }
    Predicate<T> StartsWith(const std::string& text) const { return Like(EscapeLike(text) + "%"); }
    Predicate<T> Contains(const std::string& text) const { return Like("%" + EscapeLike(text) + "%"); }
    template <class V>
    Predicate<T> In(const std::vector<V>& values) const {
        std::vector<Value> v;
        v.reserve(values.size());
        for (const auto& x : values) v.push_back(Arg(x));
        return Predicate<T>(Expr::In(expr_, std::move(v)));
    }
    template <class V>
    Predicate<T> In(std::initializer_list<V> values) const {
        return In(std::vector<V>(values));
    }

private:
    ExprPtr expr_;
};

template <class T, class M>
Field<T, M> Col(M T::*member) {
    return Field<T, M>(member);
}

template <class X>
struct IsField : std::false_type {};
template <class T, class M>
struct IsField<Field<T, M>> : std::true_type {};

namespace detail {
template <class T, class M, class V>
Predicate<T> Compare(const Field<T, M>& f, const char* op, const V& v) {
    Value value = Arg(v);
    if (std::holds_alternative<std::monostate>(value)) {
        // "= NULL" is never true in SQL; comparing with nothing means IS NULL.
        if (std::string(op) == "=") return f.IsNull();
        if (std::string(op) == "<>") return f.IsNotNull();
    }
    return Predicate<T>(Expr::Binary(op, f.Expression(), Expr::Literal(std::move(value))));
}
} // namespace detail

#define NOCTILO_ORM_COMPARISON(OP, SQL)                                                                                \
    template <class T, class M, class V>                                                                               \
    requires(!IsField<V>::value) Predicate<T>                                                                          \
    operator OP(const Field<T, M>& f, const V& v) { return detail::Compare(f, SQL, v); }                               \
    template <class T, class M1, class M2>                                                                             \
    Predicate<T> operator OP(const Field<T, M1>& a, const Field<T, M2>& b) {                                           \
        return Predicate<T>(Expr::Binary(SQL, a.Expression(), b.Expression()));                                        \
    }

NOCTILO_ORM_COMPARISON(==, "=")
NOCTILO_ORM_COMPARISON(!=, "<>")
NOCTILO_ORM_COMPARISON(<, "<")
NOCTILO_ORM_COMPARISON(<=, "<=")
NOCTILO_ORM_COMPARISON(>, ">")
NOCTILO_ORM_COMPARISON(>=, ">=")
#undef NOCTILO_ORM_COMPARISON

} // namespace Morvane::SQLite::Orm
