#pragma once
#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Text/Utf16.h"
#include "sky/Objects/IObjects.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace SkySearchSupport {

using Morvane::Interface::SearchItemList;
using Morvane::Interface::SearchItemPtr;

inline std::u16string U(const std::string& s) { return Engine::Utf16::FromUtf8(s); }
inline std::string U8(const std::u16string& s) { return Engine::Utf16::ToUtf8(s); }

// The sky search over the live objects as the app loads them from the
// generated catalogue, Greenwich, 2026-01-15 22:00 UTC, with an index of its own.
class SkySearch : public TestSupport::SkySceneFixture {
protected:
    static constexpr double kJd = 2461056.5 - 2.0 / 24;

    void SetUp() override {
        tables_ = std::make_unique<InfoTestSupport::Tables>("", NOCTILO_GENERATED_RESOURCES);
        if (Language() != "en") {
            Morvane::Localization::SetSupportedLanguagesProvider([] {
                return std::optional<std::vector<std::string>>({"en", "ru"});
            });
            Morvane::Localization::activeLanguage(Language());
        }
        Build(R"({"name": "Layers"})", false);
        if (IsSkipped()) return;
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Frames(2);
        objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        ASSERT_NE(objects, nullptr);
        index = std::make_shared<Morvane::Interface::SearchIndex>();
        provider = std::make_unique<Morvane::Noctilo::NoctiloSearchProvider>(index);
        provider->NowJd = [] { return kJd; };
        if (WaitsForTheLiveSet()) WaitForTheLiveSet();
    }
    virtual bool WaitsForTheLiveSet() const { return true; }
    // Runs frames until the provider's index holds every item it was given,
    // as a few seconds into a run; the texts are read a little each frame and
    // indexed on a worker.
    void WaitForTheLiveSet() {
        ASSERT_TRUE(FramesUntil([this] { return provider->LiveSetIn(); }));
    }
    // Frames until the condition holds, with a pause for the worker between them; false after a minute.
    template <class F>
    bool FramesUntil(F&& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void TearDown() override {
        provider.reset();
        TestSupport::SkySceneFixture::TearDown();
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        tables_.reset();
    }
    virtual std::string Language() const { return "en"; }
    SearchItemList Typed(const std::string& text) {
        SearchItemList list;
        Morvane::Interface::FoundedTextMap found;
        provider->FilterItems(U(text), list, found);
        return list;
    }
    static std::vector<std::string> Titles(const SearchItemList& items, size_t count = 8) {
        std::vector<std::string> out;
        for (size_t k = 0; k < items.size() && k < count; ++k) out.push_back(U8(items[k]->displayName()));
        return out;
    }
    static std::shared_ptr<Morvane::Sky::SkyObject> ObjectOf(const SearchItemPtr& item) {
        auto sky = std::dynamic_pointer_cast<Morvane::Noctilo::NoctiloSearchItem>(item);
        return sky ? sky->OptionalParam() : nullptr;
    }

    std::unique_ptr<InfoTestSupport::Tables> tables_;
    Morvane::Sky::IObjects* objects = nullptr;
    std::shared_ptr<Morvane::Interface::SearchIndex> index;
    std::unique_ptr<Morvane::Noctilo::NoctiloSearchProvider> provider;
};

} // namespace SkySearchSupport
