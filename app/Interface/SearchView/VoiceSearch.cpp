/*
 * Looks up recognised phrases in the search index on a worker thread and selects the best match
 * back on the dispatcher. One worker runs at a time, and alive_ tells a late result whether this
 * object still exists.
 */
#include "app/Interface/SearchView/VoiceSearch.h"

#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/SpeechRecognition.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Noctilo {

VoiceSearch::VoiceSearch(NoctiloSearchProvider* provider) : provider_(provider), index_(provider->Index()) {
    listener_ = SpeechRecognition::Instance().onSpeechRecognitionResult.Subscribe(
        [this](const std::vector<std::string>& phrases) { OnPhrases(phrases); });
}

VoiceSearch::~VoiceSearch() {
    // The order counts: first no new phrases can arrive, then queued results are switched off,
    // then the worker is awaited, since destroying a joinable std::thread ends the program.
    SpeechRecognition::Instance().onSpeechRecognitionResult.Unsubscribe(listener_);
    *alive_ = false;
    Join();
}

void VoiceSearch::Join() {
    if (worker_.joinable()) worker_.join();
}

void VoiceSearch::OnPhrases(const std::vector<std::string>& phrases) {
    if (phrases.empty() || !provider_) return;
    // Items make their search texts from the information service: only here, on the main thread.
    provider_->FinishIndexing();
    index_ = provider_->Index();
    if (!index_) return;
    // Assigning over a joinable thread would also end the program, so the caller waits here for
    // the previous lookup.
    Join();
    std::vector<std::u16string> texts;
    for (const auto& p : phrases) texts.push_back(Engine::Utf16::FromUtf8(p));
    // The worker gets its own copies of the index pointer and the texts, and uses this only inside
    // the queued call.
    worker_ = std::thread([index = index_, texts = std::move(texts), alive = std::weak_ptr<bool>(alive_), this] {
        Interface::SearchItemList found;
        index->FindMaxSubstring(texts, found, false);
        Interface::SearchItemPtr best = found.empty() ? nullptr : found.front();
        Dispatcher::Add([this, alive, best] {
            auto token = alive.lock();
            if (!token || !*token) return;
            LastChoice = best;
            // When nothing was found the cast gives null, so LastChoice is emptied and nothing is
            // selected.
            if (std::dynamic_pointer_cast<NoctiloSearchItem>(best)) provider_->SelectItem(best);
        });
    });
}

} // namespace Morvane::Noctilo
