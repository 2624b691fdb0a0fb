/*
 * Builds SQL condition trees and renders them to text with bound arguments. The factories fill a
 * node obtained from Make and return it as a pointer to const, so one subtree can sit in several
 * conditions at once. Render walks the tree left to right and appends a value to args in the same
 * step as its "?", which keeps the nth placeholder paired with the nth argument.
 */
#include "common/SQLite/Orm/Expression.h"

namespace Morvane::SQLite::Orm {

std::shared_ptr<Expr> Expr::Make(Kind kind, ExprPtr left) {
    auto e = std::make_shared<Expr>();
    e->kind_ = kind;
    e->left_ = std::move(left);
    return e;
}

ExprPtr Expr::Column(std::string table, std::string column) {
    auto e = Make(Kind::Column, nullptr);
    e->table_ = std::move(table);
    e->column_ = std::move(column);
    return e;
}

ExprPtr Expr::Literal(Value value) {
    auto e = Make(Kind::Literal, nullptr);
    e->values_.push_back(std::move(value));
    return e;
}

ExprPtr Expr::Binary(const char* op, ExprPtr left, ExprPtr right) {
    auto e = Make(Kind::Binary, std::move(left));
    // Keeps the pointer, not a copy, so op must outlive the node, as a string literal does.
    e->op_ = op;
    e->right_ = std::move(right);
    return e;
}

ExprPtr Expr::Not(ExprPtr operand) { return Make(Kind::Not, std::move(operand)); }

ExprPtr Expr::Postfix(ExprPtr operand, const char* suffix) {
    auto e = Make(Kind::Postfix, std::move(operand));
    e->op_ = suffix;
    return e;
}

ExprPtr Expr::In(ExprPtr operand, std::vector<Value> values) {
    auto e = Make(Kind::In, std::move(operand));
    e->values_ = std::move(values);
    return e;
}

ExprPtr Expr::Like(ExprPtr operand, std::string pattern) {
    auto e = Make(Kind::Like, std::move(operand));
    e->values_.emplace_back(std::move(pattern));
    return e;
}

void Expr::Render(std::string& sql, Args& args, bool qualify) const {
    switch (kind_) {
    case Kind::Column:
        if (qualify) sql += QuoteIdentifier(table_) + ".";
        sql += QuoteIdentifier(column_);
        break;
    case Kind::Literal:
        sql += "?";
        args.push_back(values_.front());
        break;
    case Kind::Binary:
        sql += "(";
        left_->Render(sql, args, qualify);
        sql += " ";
        sql += op_;
        sql += " ";
        right_->Render(sql, args, qualify);
        sql += ")";
        break;
    case Kind::Not:
        sql += "(NOT ";
        left_->Render(sql, args, qualify);
        sql += ")";
        break;
    case Kind::Postfix:
        sql += "(";
        left_->Render(sql, args, qualify);
        sql += op_;
        sql += ")";
        break;
    case Kind::In:
        // The operand is not rendered here either, so no placeholder goes without its argument.
        // Under Not this becomes "(NOT (0))", true for each row.
        if (values_.empty()) {
            // Nothing is in an empty set.
            sql += "(0)";
            break;
        }
        sql += "(";
        left_->Render(sql, args, qualify);
        sql += " IN (";
        for (size_t i = 0; i < values_.size(); ++i) {
            sql += i ? ", ?" : "?";
            args.push_back(values_[i]);
        }
        sql += "))";
        break;
    case Kind::Like:
        sql += "(";
        left_->Render(sql, args, qualify);
        // LIKE has no escape character in SQLite unless one is named; without this clause the
        // backslashes from EscapeLike would be matched as text.
        sql += " LIKE ? ESCAPE '\\')";
        args.push_back(values_.front());
        break;
    }
}

// The backslash is escaped too, or one in the text would act on the character after it: 5%_a
// becomes 5\%\_a.
std::string EscapeLike(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

} // namespace Morvane::SQLite::Orm
