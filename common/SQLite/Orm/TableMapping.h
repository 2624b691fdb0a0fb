#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "common/SQLite/Orm/Value.h"

namespace Morvane::SQLite::Orm {

// Quotes an identifier for SQL ("a""b" for a"b). Identifiers come from table
// descriptions in code, never from outside input.
std::string QuoteIdentifier(const std::string& name);

enum class ColumnFlags : unsigned { None = 0, PrimaryKey = 1, AutoIncrement = 2, NotNull = 4 };
constexpr ColumnFlags operator|(ColumnFlags a, ColumnFlags b) {
    return static_cast<ColumnFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(ColumnFlags set, ColumnFlags f) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0;
}

// The table a row type T is stored in: its name, its columns in order (each
// bound to one data member) and at most one primary key column.
//
// A row type describes itself with a static function:
//   static TableMapping<Star> DescribeTable() {
//       return TableMapping<Star>("star").PrimaryKey("id", &Star::id).Column("mag", &Star::mag);
//   }
template <class T>
class TableMapping {
public:
    struct ColumnDef {
        std::string name;
        std::string sqlType;
        ColumnFlags flags = ColumnFlags::None;
        std::ptrdiff_t offset = 0;
        std::type_index memberType = typeid(void);
        std::function<Value(const T&)> get;
        std::function<void(T&, const Value&)> set;

        bool IsPrimaryKey() const { return HasFlag(flags, ColumnFlags::PrimaryKey); }
        bool IsAutoIncrement() const { return HasFlag(flags, ColumnFlags::AutoIncrement); }
    };

    explicit TableMapping(std::string tableName) : tableName_(std::move(tableName)) {}

    template <class M>
    TableMapping& Column(std::string name, M T::*member, ColumnFlags flags = ColumnFlags::None) {
        if (FindByName(name)) throw std::logic_error("TableMapping: column " + name + " declared twice");
        ColumnDef c;
        c.name = std::move(name);
        c.sqlType = ColumnCodec<M>::SqlType();
        c.flags = flags;
        c.offset = OffsetOf(member);
        c.memberType = typeid(M);
        c.get = [member](const T& row) { return ColumnCodec<M>::ToValue(row.*member); };
        c.set = [member](T& row, const Value& v) { row.*member = ColumnCodec<M>::FromValue(v); };
        if (c.IsPrimaryKey()) {
            if (primaryKey_ >= 0) throw std::logic_error("TableMapping: " + tableName_ + " has two primary keys");
            primaryKey_ = static_cast<int>(columns_.size());
        }
        if (c.IsAutoIncrement() && (!c.IsPrimaryKey() || !std::is_integral_v<M>))
            throw std::logic_error("TableMapping: only an integer primary key can auto-increment");
        columns_.push_back(std::move(c));
        return *this;
    }

    template <class M>
    TableMapping& PrimaryKey(std::string name, M T::*member, bool autoIncrement = false) {
        return Column(std::move(name), member,
                      autoIncrement ? ColumnFlags::PrimaryKey | ColumnFlags::AutoIncrement : ColumnFlags::PrimaryKey);
    }

    const std::string& TableName() const { return tableName_; }
    const std::vector<ColumnDef>& Columns() const { return columns_; }
    const ColumnDef* PrimaryKeyColumn() const {
        return primaryKey_ < 0 ? nullptr : &columns_[static_cast<size_t>(primaryKey_)];
    }

    const ColumnDef* FindByName(const std::string& name) const {
        for (const auto& c : columns_)
            if (c.name == name) return &c;
        return nullptr;
    }

    template <class M>
    const ColumnDef& FindByMember(M T::*member) const {
        auto offset = OffsetOf(member);
        for (const auto& c : columns_)
            if (c.offset == offset && c.memberType == typeid(M)) return c;
        throw std::logic_error("TableMapping: member is not a column of " + tableName_);
    }

private:
    // Row types are plain records, so a default-constructed one serves to turn a
    // member pointer into an offset that identifies the column.
    template <class M>
    static std::ptrdiff_t OffsetOf(M T::*member) {
        static const T probe{};
        return reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe);
    }

    std::string tableName_;
    std::vector<ColumnDef> columns_;
    int primaryKey_ = -1;
};

// The description of T, built once. Specialise TableDescription for a type that
// cannot carry a DescribeTable function of its own.
template <class T>
struct TableDescription {
    static TableMapping<T> Describe() { return T::DescribeTable(); }
};

template <class T>
const TableMapping<T>& MappingOf() {
    static const TableMapping<T> mapping = TableDescription<T>::Describe();
    return mapping;
}

} // namespace Morvane::SQLite::Orm
