/*
 * Supplies the atlas with one order for names and one search rule, both working on Unicode text
 * through ICU. The feature and category comparers sort through AtlasNames::Compare, which draws on
 * a single shared collator. The word-start search is independent of that order and relies on case
 * folding.
 */
#include "sky/Objects/Solar/Atlas/AtlasNames.h"

#include "sky/Objects/Solar/Atlas/Category.h"
#include "sky/Objects/Solar/Atlas/FeatureData.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace Morvane::Sky {

namespace {

// Built once on first use; null if ICU can't create it, and that outcome is kept without a retry.
const icu::Collator* RootCollator() {
    static std::unique_ptr<icu::Collator> collator;
    static std::once_flag once;
    std::call_once(once, [] {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) collator.reset();
    });
    return collator.get();
}

} // namespace

int AtlasNames::Compare(const std::string& a, const std::string& b) {
    const icu::Collator* c = RootCollator();
    if (!c) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = c->compareUTF8(a, b, status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

bool AtlasNames::MatchesWordStart(const std::string& name, const std::string& text) {
    if (text.empty() || name.empty()) return false;
    icu::UnicodeString n = icu::UnicodeString::fromUTF8(name), t = icu::UnicodeString::fromUTF8(text);
    n.foldCase();
    t.foldCase();
    // In "Mare Crisium", "cri" is found at 5 after the space and matches, while "ris" at 6 follows
    // a letter and fails. Stepping back by code point keeps surrogate pairs whole.
    for (int32_t at = n.indexOf(t); at >= 0; at = n.indexOf(t, at + 1)) {
        if (at == 0 || u_isWhitespace(n.char32At(n.moveIndex32(at, -1)))) return true;
    }
    return false;
}

bool FeatureComparer::operator()(const FeatureData& a, const FeatureData& b) const {
    if (a.kind != b.kind) return a.kind < b.kind;
    return AtlasNames::Compare(a.name, b.name) < 0;
}

bool CategoryComparer::operator()(const Category& a, const Category& b) const {
    return AtlasNames::Compare(a.name, b.name) < 0;
}

} // namespace Morvane::Sky
