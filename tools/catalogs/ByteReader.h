#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Noctilo::Catalogs {

// A bounds-checked cursor over a binary input. Every read past the end
// raises an InputError naming the file and the offset of the failed read.
class ByteReader {
public:
    ByteReader(std::string_view bytes, std::string file) : bytes_(bytes), file_(std::move(file)) {}

    std::uint8_t U8();
    std::uint16_t U16LE();
    std::uint16_t U16BE();
    std::uint32_t U32LE();
    std::int32_t I32LE();
    std::uint32_t U24LE();
    std::uint32_t U32BE();
    std::int32_t I32BE();
    double F64BE();
    // A Qt stream string: big-endian byte length (0xFFFFFFFF for null) and
    // UTF-16BE units, returned as UTF-8; null reads as empty.
    std::string QString();
    void Skip(std::size_t count);

    std::size_t Offset() const { return offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    const std::string& File() const { return file_; }
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailAt(std::size_t offset, const std::string& what) const;

private:
    const unsigned char* Take(std::size_t count);

    std::string_view bytes_;
    std::string file_;
    std::size_t offset_ = 0;
};

} // namespace Noctilo::Catalogs
