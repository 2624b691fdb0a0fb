/*
 * Common ground for the browsing tabs: listening to object updates, folding repeated requests into
 * one run and giving items child tabs. Handlers and queued work may refer to the tab without
 * keeping it alive. The destructor therefore marks it dead and withdraws its listener.
 */
#include "app/Interface/SearchView/NoctiloSearchTab.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Text/Utf16.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"

namespace Morvane::Noctilo {

NoctiloSearchTab::NoctiloSearchTab(NoctiloSearchProvider* provider, std::string title, bool isSearchable)
    : SearchTab(std::move(title), isSearchable), Objects(ServiceInitializer::Instance<Sky::IObjects>()),
      Provider(provider) {}

NoctiloSearchTab::~NoctiloSearchTab() {
    *alive_ = false;
    // The stored pointer is used only while it is still the registered service.
    if (objectsListener_ && Objects && ServiceInitializer::Instance<Sky::IObjects>() == Objects)
        Objects->RemoveObjectsUpdated(objectsListener_);
}

std::u16string NoctiloSearchTab::Title(const Sky::SkyObject& object) const {
    const auto title = Sky::ISkyObjectsInfoProviderExtensions::GetTitle(Provider->InfoProvider(), &object);
    return title ? Engine::Utf16::FromUtf8(*title) : std::u16string();
}

// Meant for one call per tab, as only one listener number is kept for the destructor to remove.
void NoctiloSearchTab::ListenToObjects(std::function<void(Sky::SkyObjectType)> handler) {
    if (!Objects) return;
    objectsListener_ = Objects->AddObjectsUpdated(
        [handler = std::move(handler)](Sky::SkyObjectType kind, const Sky::SkyObjectPtrs&) { handler(kind); });
}

void NoctiloSearchTab::OncePerFrame(std::function<void()> work) {
    // A later request replaces the waiting one: ask for A, then B, and only B runs.
    queuedWork_ = std::move(work);
    if (queued_) return;
    queued_ = true;
    Dispatcher::Add([this, alive = std::weak_ptr<bool>(alive_)] {
        // The token is checked before any member is touched, since the tab may be gone by now.
        auto token = alive.lock();
        if (!token || !*token) return;
        // Reset before the work runs, so the work can itself ask for another round.
        queued_ = false;
        auto work = std::move(queuedWork_);
        queuedWork_ = nullptr;
        if (work) work();
    });
}

std::shared_ptr<Interface::SearchSection> NoctiloSearchTab::AttachChildTab(const Interface::SearchItemPtr& item,
                                                                           Interface::SearchTab* parent) {
    auto child = std::make_shared<Interface::SearchTab>(Engine::Utf16::ToUtf8(item->displayName()), false);
    auto section = child->AddSection();
    item->AddChildren(child, parent);
    return section;
}

} // namespace Morvane::Noctilo
