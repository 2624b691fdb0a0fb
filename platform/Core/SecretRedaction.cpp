#include "platform/Core/SecretRedaction.h"

#include <cctype>

namespace Engine {
namespace {

constexpr std::string_view kSecretWords[] = {"token", "key", "secret", "password", "code", "auth"};

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsNameChar(char c) { return IsAlnum(c) || c == '_' || c == '-' || c == '.' || c == '[' || c == ']'; }
bool IsLocalChar(char c) { return IsAlnum(c) || c == '.' || c == '_' || c == '+' || c == '-'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character a percent escape at i stands for, or 0 when there is none.
char EscapedAt(std::string_view t, size_t i) {
    if (i + 2 >= t.size() || t[i] != '%') return 0;
    const int high = HexValue(t[i + 1]), low = HexValue(t[i + 2]);
    return high < 0 || low < 0 ? 0 : static_cast<char>(high * 16 + low);
}

bool StartsParameter(char c) { return c == '?' || c == '&' || c == ';' || c == '/' || c == '#' || IsSpace(c); }
bool EndsValue(char c) {
    return c == '&' || c == ';' || c == '#' || c == '"' || c == '\'' || c == '<' || c == '>' || IsSpace(c);
}

// Where a parameter could begin at i: 0 not at all, 1 in plain text, 2 inside
// a percent-encoded link (after "%3F", "%26", ...), whose "=" and separators
// are escaped too.
int ParameterStart(std::string_view t, size_t i) {
    if (i == 0) return 1;
    if (StartsParameter(t[i - 1])) return 1;
    if (i >= 3 && StartsParameter(EscapedAt(t, i - 3))) return 2;
    return 0;
}

// The end of a value that starts at i, at the first separator of its level.
size_t ValueEnd(std::string_view t, size_t i, bool encoded) {
    for (; i < t.size(); ++i) {
        if (EndsValue(t[i])) return i;
        if (encoded && EndsValue(EscapedAt(t, i))) return i;
    }
    return i;
}

std::string MaskParameters(std::string_view t) {
    std::string out;
    size_t copied = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const int level = ParameterStart(t, i);
        if (level == 0) continue;
        size_t j = i;
        while (j < t.size() && IsNameChar(t[j])) ++j;
        if (j == i) continue;
        const bool encoded = level == 2;
        const bool equals = encoded ? EscapedAt(t, j) == '=' : j < t.size() && t[j] == '=';
        if (!equals || !SecretRedaction::IsSecretName(t.substr(i, j - i))) {
            i = j - 1;
            continue;
        }
        const size_t valueStart = j + (encoded ? 3 : 1);
        const size_t valueEnd = ValueEnd(t, valueStart, encoded);
        if (valueEnd > valueStart) {
            out.append(t.substr(copied, valueStart - copied));
            out += SecretRedaction::kMaskedValue;
            copied = valueEnd;
        }
        i = valueEnd > 0 ? valueEnd - 1 : 0;
    }
    out.append(t.substr(copied));
    return out;
}

// The end of a domain of two or more labels whose last is two letters or
// more, starting at i; 0 when there is none ("Ui@3", "user@localhost").
size_t DomainEnd(std::string_view t, size_t i) {
    size_t best = 0;
    int labels = 0;
    while (i < t.size()) {
        const size_t start = i;
        bool letters = true;
        while (i < t.size() && (IsAlnum(t[i]) || t[i] == '-')) {
            letters = letters && std::isalpha(static_cast<unsigned char>(t[i]));
            ++i;
        }
        if (i == start) break;
        if (++labels >= 2 && letters && i - start >= 2) best = i;
        if (i >= t.size() || t[i] != '.') break;
        ++i;
    }
    return best;
}

std::string MaskAddresses(std::string_view t) {
    std::string out;
    size_t copied = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const size_t at = t[i] == '@' ? 1 : EscapedAt(t, i) == '@' ? 3 : 0;
        if (at == 0) continue;
        size_t start = i;
        while (start > copied && IsLocalChar(t[start - 1])) --start;
        const size_t end = start < i ? DomainEnd(t, i + at) : 0;
        if (end == 0) continue;
        out.append(t.substr(copied, start - copied));
        out += SecretRedaction::kMaskedAddress;
        copied = end;
        i = end - 1;
    }
    out.append(t.substr(copied));
    return out;
}

} // namespace

bool SecretRedaction::IsSecretName(std::string_view name) {
    std::string lower(name);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto word : kSecretWords)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::string SecretRedaction::Text(std::string_view text) {
    // Most lines hold neither a parameter nor an address: no copy work for them.
    if (text.find_first_of("=@%") == std::string_view::npos) return std::string(text);
    return MaskAddresses(MaskParameters(text));
}

} // namespace Engine
