#pragma once
#include "app/Interface/SearchView/NoctiloSearchTab.h"

namespace Morvane::Noctilo {

// The deep sky: objects with a tomography model first, then all others, in
// the live order. Loaded once.
class DSOSearchTab : public NoctiloSearchTab {
public:
    explicit DSOSearchTab(NoctiloSearchProvider* provider) : NoctiloSearchTab(provider, "DSO", true) {}
    bool LoadImpl() override;
};

} // namespace Morvane::Noctilo
