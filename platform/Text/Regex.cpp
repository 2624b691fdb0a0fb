/*
 * Compiles a pattern with PCRE2 once and builds searching, replacing and splitting on a single
 * primitive, Match. Matches calls it repeatedly and moves the start offset on, and both Replace
 * and Split walk the resulting list, copying the text between matches. A failed compile leaves
 * code_ null, which makes Match find nothing, so Replace then returns the text unchanged and Split
 * returns it as one part. Matches hold a view of the subject, so the text has to stay alive while
 * they are used.
 */
#include "platform/Text/Regex.h"

#include "platform/Core/Debug.h"

// pcre2.h needs this before it is included; 8 selects the byte-wise functions that UTF-8 text
// uses.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Engine {

struct Regex::Code {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    std::uint32_t captures = 0;
};

namespace {

std::string ErrorText(int error) {
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(error, buffer, sizeof buffer);
    // A negative length means an unknown code or a message that did not fit, and then the bare
    // number is reported.
    return n < 0 ? "error " + std::to_string(error) : std::string(reinterpret_cast<const char*>(buffer));
}

// Steps past one UTF-8 character, for the empty-match rule.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    // At the end of the text this gives size + 1, which fails the loop condition in Matches and so
    // ends it.
    if (at >= text.size()) return at + 1;
    // Continuation bytes are skipped, so a two-byte letter at 0 gives 2 and no search starts
    // inside a character.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

} // namespace

std::string RegexMatch::Value(std::size_t n) const {
    if (!GroupSuccess(n)) return {};
    return std::string(Subject.substr(Groups[n].Index, Groups[n].Length));
}

Regex::Regex(std::string_view pattern, RegexOptions options, std::uint32_t matchLimit, std::uint32_t depthLimit)
    : pattern_(pattern), matchLimit_(matchLimit), depthLimit_(depthLimit) {
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    if (HasOption(options, RegexOptions::IgnoreCase)) flags |= PCRE2_CASELESS;
    if (HasOption(options, RegexOptions::Multiline)) flags |= PCRE2_MULTILINE;
    if (HasOption(options, RegexOptions::Singleline)) flags |= PCRE2_DOTALL;
    if (HasOption(options, RegexOptions::IgnorePatternWhitespace)) flags |= PCRE2_EXTENDED;

    pcre2_compile_context* compileContext = pcre2_compile_context_create(nullptr);
    // Line feed alone ends a line, whatever PCRE2 was built with.
    pcre2_set_newline(compileContext, PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), flags, &error,
                                     &errorOffset, compileContext);
    pcre2_compile_context_free(compileContext);
    if (!code) {
        Debug::LogError("Regex.Compile: " + ErrorText(error) + " at " + std::to_string(errorOffset) + " in " +
                        pattern_);
        return;
    }
    code_ = new Code{code, pcre2_match_context_create(nullptr), 0};
    pcre2_set_match_limit(code_->context, matchLimit_);
    pcre2_set_depth_limit(code_->context, depthLimit_);
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &code_->captures);
    // When the JIT cannot compile the pattern, jit_ stays false and pcre2_match interprets it as
    // usual. The depth limit applies only to the interpreter; the match limit applies to both.
    if (HasOption(options, RegexOptions::Compiled)) jit_ = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
}

Regex::~Regex() {
    if (!code_) return;
    pcre2_match_context_free(code_->context);
    pcre2_code_free(code_->code);
    delete code_;
}

std::optional<RegexMatch> Regex::Match(std::string_view text, std::size_t start) const {
    // A start equal to the size is allowed, because an empty match can sit at the very end.
    if (!code_ || start > text.size()) return std::nullopt;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    // The whole text goes in with an offset, not a shortened view, so look-behind and ^ still see
    // what comes before start.
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, data,
                         code_->context);
    std::optional<RegexMatch> result;
    if (rc >= 0) {
        PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        RegexMatch m;
        m.Subject = text;
        // Sized by the pattern and not by rc, so groups that took no part are present with Success
        // false.
        m.Groups.resize(code_->captures + 1);
        for (std::uint32_t g = 0; g <= code_->captures; ++g) {
            PCRE2_SIZE b = ovector[2 * g], e = ovector[2 * g + 1];
            if (b == PCRE2_UNSET) continue;
            m.Groups[g] = {b, e - b, true};
        }
        result = std::move(m);
    } else if (rc != PCRE2_ERROR_NOMATCH) {
        // Limits and bad UTF-8 end up here: no match, one line, never a hang.
        Debug::LogWarning("Regex.Match: " + ErrorText(rc) + " for pattern " + pattern_);
    }
    pcre2_match_data_free(data);
    return result;
}

bool Regex::IsMatch(std::string_view text, std::size_t start) const { return Match(text, start).has_value(); }

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    std::vector<RegexMatch> out;
    std::size_t at = 0;
    while (at <= text.size()) {
        auto m = Match(text, at);
        if (!m) break;
        // An empty match must move on by a character or the loop would find it forever. With \d*
        // on "1a", the matches are "1" at 0, then empty ones at 1 and 2, after which at is 3 and
        // the loop ends.
        at = m->Length() == 0 ? NextCharacter(text, m->End()) : m->End();
        out.push_back(std::move(*m));
    }
    return out;
}

std::string Regex::Replace(std::string_view text, const Evaluator& evaluator) const {
    std::string out;
    std::size_t copied = 0;
    for (const RegexMatch& m : Matches(text)) {
        // Copies the stretch between the previous match and this one; the part after the last
        // match follows the loop.
        out.append(text.substr(copied, m.Index() - copied));
        out += evaluator(m);
        copied = m.End();
    }
    out.append(text.substr(copied));
    return out;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [replacement](const RegexMatch& m) {
        std::string out;
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            if (c != '$' || i + 1 >= replacement.size()) {
                out += c;
                continue;
            }
            char next = replacement[i + 1];
            if (next == '$') {
                out += '$';
                ++i;
            } else if (next >= '0' && next <= '9') {
                // Takes as many digits as there are: "$10" is group 10, while "${1}0" is group 1
                // followed by a zero. A number past the last group adds nothing, as Value gives an
                // empty string for it.
                std::size_t j = i + 1, group = 0;
                while (j < replacement.size() && replacement[j] >= '0' && replacement[j] <= '9')
                    group = group * 10 + static_cast<std::size_t>(replacement[j++] - '0');
                out += m.Value(group);
                i = j - 1;
            } else if (next == '{') {
                std::size_t close = replacement.find('}', i + 2);
                // Without a closing brace the dollar sign is plain text, and the brace is copied
                // on the next turn.
                if (close == std::string_view::npos) {
                    out += c;
                    continue;
                }
                out += m.Value(std::stoul(std::string(replacement.substr(i + 2, close - i - 2))));
                i = close;
            } else {
                out += c;
            }
        }
        return out;
    });
}

std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> parts;
    std::size_t copied = 0;
    for (const RegexMatch& m : Matches(text)) {
        // An empty match at either end would only add an empty part. With an empty-matching
        // pattern, "ab" is cut at 1 alone and gives "a" and "b". Separators with a length do leave
        // empty parts: ",a" split at "," gives "" and "a".
        if (m.Length() == 0 && (m.Index() == 0 || m.Index() == text.size())) continue;
        parts.emplace_back(text.substr(copied, m.Index() - copied));
        copied = m.End();
    }
    parts.emplace_back(text.substr(copied));
    return parts;
}

std::string Regex::Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
        case '*':
        case '+':
        case '?':
        case '|':
        case '{':
        case '}':
        case '[':
        case ']':
        case '(':
        case ')':
        case '^':
        case '$':
        case '.':
        case '#':
        // Blanks and # are escaped so that the result also matches literally under
        // IgnorePatternWhitespace, which would otherwise skip them; tabs and line ends below
        // become letter escapes for the same reason.
        case ' ':
            out += '\\';
            out += c;
            break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\f': out += "\\f"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace Engine
