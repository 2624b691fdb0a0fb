/*
 * Forwards questions about a live sky object to the provider, which knows objects just by type and
 * id. Nearly every function is a thin wrapper round the private template Ask, which builds the key
 * from the object and calls the interface method it was handed. GetValueForKey takes more
 * arguments than Ask can pass on, so it makes the same null check itself. Nothing is stored here:
 * each call asks the provider again.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Sky {

// The service's questions asked with a live object instead of an address;
// a null provider or object answers none (false for the flags).
class ISkyObjectsInfoProviderExtensions {
public:
    using P = ISkyObjectsInfoProvider*;
    using O = const SkyObject*;

    // A default InfoList is a null pointer, not an empty vector, so a caller has to test the
    // result before dereferencing it.
    static InfoList GetTags(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetTags, InfoList()); }
    static InfoText GetMainTag(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetMainTag, InfoText()); }
    static InfoText GetGalleryTag(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetGalleryTag, InfoText()); }
    static InfoText GetAnalyticsTag(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetAnalyticsTag, InfoText());
    }
    static InfoText GetName(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetName, InfoText()); }
    static InfoText GetTitle(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetTitle, InfoText()); }
    static InfoText GetShortTitle(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetShortTitle, InfoText()); }
    static InfoText GetComment(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetComment, InfoText()); }
    static InfoText GetEnglishTitle(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetEnglishTitle, InfoText());
    }
    static InfoList GetAlternativeNames(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetAlternativeNames, InfoList());
    }
    static InfoList GetSpecialNames(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetSpecialNames, InfoList());
    }
    static InfoList GetLocalizedTypes(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetLocalizedTypes, InfoList());
    }
    static InfoList GetEnglishTypes(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetEnglishTypes, InfoList());
    }
    static InfoText GetFiguresKind(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetFiguresKind, InfoText()); }
    static InfoText GetInfographicsKind(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetInfographicsKind, InfoText());
    }
    static ISkyObjectsInfoProvider::TextArray GetFactsIdentifiers(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetFactsIdentifiers, ISkyObjectsInfoProvider::TextArray());
    }
    // A false here can mean either a real "no" from the provider or a null argument; the caller
    // cannot tell the two apart.
    static bool GetAtlasAvailability(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetAtlasAvailability, false);
    }
    // The key comes from o alone. thisSkyObject, sun and navigator go on to the provider
    // unchecked, and nothing requires thisSkyObject to be the same object as o.
    static InfoText GetValueForKey(P p, SkyObject* o, const std::string& key, const Astronomy::AstroDate& date,
                                   SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) {
        if (!p || !o) return std::nullopt;
        return p->GetValueForKey({o->type(), o->id()}, key, date, thisSkyObject, sun, navigator);
    }
    static InfoText GetCatalogName(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetCatalogName, InfoText()); }
    static ISkyObjectsInfoProvider::TextArray GetCatalogNames(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetCatalogNames, ISkyObjectsInfoProvider::TextArray());
    }
    static InfoText GetOtherCatalog(P p, O o) {
        return Ask(p, o, &ISkyObjectsInfoProvider::GetOtherCatalog, InfoText());
    }
    static bool GetIsMoon(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetIsMoon, false); }
    static InfoText GetFullName(P p, O o) { return Ask(p, o, &ISkyObjectsInfoProvider::GetFullName, InfoText()); }

private:
    // R is deduced both from the method pointer and from none, so the two must match exactly; that
    // is why callers spell out InfoText() and not std::nullopt, which would fail to compile. The
    // call through the pointer is still virtual and reaches the provider's override.
    template <class R>
    static R Ask(P p, O o, R (ISkyObjectsInfoProvider::*question)(const SkyObjectKey&), R none) {
        if (!p || !o) return none;
        // The key is a temporary that lives until the call returns, so the provider may use the
        // reference during the call but must copy it to keep it.
        return (p->*question)({o->type(), o->id()});
    }
};

} // namespace Morvane::Sky
