/*
 * Asks the server for sky objects, by search key or by address, and brings the answers into the
 * local set. Records go to the data provider first and then through the object set's Merge, and
 * callers receive the live objects it returns, not the records. The object set is captured as a
 * plain pointer, so it must outlive the request. Without an object set or a downloader, a call
 * returns at once and its completion is not called.
 */
#include "sky/Objects/Base/IObjectsExtensions.h"

#include "common/Initializer/ServiceInitializer.h"
#include "sky/Data/SkyObjectsDataDownloader.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Sky {
namespace {

// Neither pointer is owned. Null selects the shared instance, so SetForTests with two nulls
// restores normal running.
SkyObjectsDataDownloader* testDownloader = nullptr;
SkyObjectsDataProvider* testProvider = nullptr;

SkyObjectsDataDownloader* Downloader() {
    return testDownloader ? testDownloader : SkyObjectsDataDownloader::Instance();
}
SkyObjectsDataProvider* Provider() {
    return testProvider ? testProvider : ServiceInitializer::Instance<SkyObjectsDataProvider>();
}

} // namespace

void IObjectsExtensions::SetForTests(SkyObjectsDataDownloader* downloader, SkyObjectsDataProvider* provider) {
    testDownloader = downloader;
    testProvider = provider;
}

void IObjectsExtensions::SearchServerSkyObjects(IObjects* objects, const std::string& key,
                                                const std::optional<std::string>& bookmark,
                                                std::function<void(std::optional<SearchResult>)> completion) {
    auto* downloader = objects ? Downloader() : nullptr;
    if (!downloader) return;
    downloader->SearchSkyObjects(
        key, bookmark,
        [objects,
         completion = std::move(completion)](std::optional<SkyObjectsDataDownloader::SearchSkyObjectsResult> answer) {
            if (!answer) {
                if (completion) completion(std::nullopt);
                return;
            }
            // Newness has to be settled before the provider merge: BaseObjects answers unknown ids
            // from the provider, so afterwards a new record could be found and flagged as old. The
            // flags match the records by position.
            std::vector<bool> isNew;
            for (const auto& record : answer->SkyObjects)
                isNew.push_back(!objects->SkyObject(record->Type(), record->Id));
            if (auto* provider = Provider()) provider->Merge(&answer->SkyObjects);
            // The count covers the records received, not the pairs returned: with 10 records of
            // which 2 yield no object, the list holds 8 and the count is 10.
            SearchResult result{answer->Bookmark, {}, static_cast<std::int32_t>(answer->SkyObjects.size())};
            for (std::size_t i = 0; i < answer->SkyObjects.size(); ++i)
                if (auto object = objects->Merge(answer->SkyObjects[i]))
                    result.SkyObjects.emplace_back(object, isNew[i]);
            if (completion) completion(std::move(result));
        });
}

void IObjectsExtensions::GetServerSkyObject(IObjects* objects, SkyObjectType kind, std::int32_t id,
                                            std::function<void(std::shared_ptr<SkyObject>)> completion) {
    auto* downloader = objects ? Downloader() : nullptr;
    if (!downloader) return;
    downloader->GetSkyObject(kind, id, [objects, completion = std::move(completion)](Data::SkyObjectPtr record) {
        std::shared_ptr<SkyObject> object;
        // Without a record nothing is merged, and the completion receives null.
        if (record) {
            if (auto* provider = Provider()) provider->Merge(record);
            object = objects->Merge(record);
        }
        if (completion) completion(std::move(object));
    });
}

void IObjectsExtensions::GetServerSkyObjects(
    IObjects* objects, const std::vector<SkyObjectKey>& addresses,
    std::function<void(std::optional<std::vector<std::shared_ptr<SkyObject>>>)> completion) {
    auto* downloader = objects ? Downloader() : nullptr;
    if (!downloader) return;
    downloader->GetSkyObjects(addresses, [objects, completion = std::move(completion)](
                                             std::optional<std::vector<Data::SkyObjectPtr>> records) {
        if (!records) {
            if (completion) completion(std::nullopt);
            return;
        }
        // The provider gets only the records that are present, while the result keeps a null in
        // each gap: A, none, B sends A and B to the provider and returns three entries with null
        // in the middle. Callers can thus match results to the answer by position.
        std::vector<Data::SkyObjectPtr> present;
        for (const auto& r : *records)
            if (r) present.push_back(r);
        if (auto* provider = Provider()) provider->Merge(&present);
        std::vector<std::shared_ptr<SkyObject>> out;
        out.reserve(records->size());
        for (const auto& record : *records) out.push_back(record ? objects->Merge(record) : nullptr);
        if (completion) completion(std::move(out));
    });
}

} // namespace Morvane::Sky
