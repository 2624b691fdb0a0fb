#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Interface/SearchView/StarCommentKind.h"
#include "common/Interface/Search/SearchItem.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {
class ISkyObjectsInfoProvider;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// A search row for one sky object. Its texts are asked of the information
// service on first read and kept; its search words are added only when the
// index takes it in. OptionalParam is the instance a choice acts on: the
// object most recently handed to the provider. Main thread only (the voice
// search hands its hit back to the main thread before reading it).
class NoctiloSearchItem : public Interface::SearchItem {
public:
    NoctiloSearchItem(std::shared_ptr<Sky::SkyObject> skyObject, Sky::ISkyObjectsInfoProvider* infoProvider,
                      bool isAccessible, bool isSelectable, bool isSearchable);

    // The weight of a kind in the ranking; 0 for kinds without one.
    static std::int32_t TypePriority(Sky::SkyObjectType type);
    // The comment every star row shows; the stars tab sets it with its sort.
    static StarCommentKind CurrentStarComment;

    std::int32_t Priority() const override;
    void Priority(std::int32_t) override {}
    const std::u16string& name() const override;
    void name(std::u16string value) override { name_ = std::move(value); }
    const std::u16string& displayName() const override;
    void displayName(std::u16string value) override;
    const std::u16string& comment() const override;
    void comment(std::u16string value) override { comment_ = std::move(value); }
    std::shared_ptr<Engine::Texture2D> itemImage() const override;
    void itemImage(std::shared_ptr<Engine::Texture2D> value) override { image_ = std::move(value); }
    void Initialize() override;

    const std::shared_ptr<Sky::SkyObject>& SkyObject() const { return skyObject_; }
    void SkyObject(std::shared_ptr<Sky::SkyObject> value) { skyObject_ = std::move(value); }
    const std::shared_ptr<Sky::SkyObject>& OptionalParam() const;
    void OptionalParam(std::shared_ptr<Sky::SkyObject> value) { optionalParam_ = std::move(value); }
    // Forgets the comment so it is composed again at the next read.
    void ResetComment() { comment_.reset(); }

private:
    std::u16string ComposeComment() const;

    Sky::ISkyObjectsInfoProvider* infoProvider_;
    std::shared_ptr<Sky::SkyObject> skyObject_;
    mutable std::shared_ptr<Sky::SkyObject> optionalParam_;
    mutable std::optional<std::u16string> name_;
    mutable std::optional<std::u16string> displayName_;
    mutable std::optional<std::u16string> comment_;
    mutable std::optional<std::shared_ptr<Engine::Texture2D>> image_;
};

} // namespace Morvane::Noctilo
