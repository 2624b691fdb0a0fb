/*
 * Presents a long text and an optional link line as a list of at most two items, index 0 for the
 * text and index 1 for the link. The setters store their value and raise _shouldUpdateTexts;
 * OnLayout later writes the strings into the text controls, sets their wrap width and rebuilds the
 * list. CreateItem makes the controls on first request and hands out the same ones afterwards, so
 * their subscriptions are made once and last until OnDestroy. Taps go to the openTextLink hook
 * first and then to an opener.
 */
#include "app/Interface/InfoView/TextList.h"

#include <algorithm>

#include "app/Interface/InfoView/InfoStyle.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/HrefAnalyzer.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/OpenURLManager.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::InfoView {

void TextList::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TextList>("Morvane.Noctilo.InfoView.TextList")
        .Inherit<Interface::ListControl>()
        .Field("textBorder", &TextList::textBorder);
}

void TextList::TextsChanged() {
    // Hidden until CreateItem is asked for the link item again. If the new address is empty, the
    // list has one item and the line stays hidden.
    if (copyrightText) copyrightText->sceneObject()->SetActive(false);
    _shouldUpdateTexts = true;
}

void TextList::Text(const std::string& value) {
    contentString = value;
    TextsChanged();
}

void TextList::Copyright(const std::string& value) {
    copyrightLink = value;
    TextsChanged();
}

void TextList::ShowReadMore(bool value) {
    showReadMore = value;
    TextsChanged();
}

void TextList::OnEnableImplMorvane() {
    if (clippingPanel) clippingPanel->sceneObject()->SetActive(true);
}

void TextList::OnDisableImplMorvane() {
    ListControl::OnDisableImplMorvane();
    if (clippingPanel) clippingPanel->sceneObject()->SetActive(false);
}

void TextList::OnLayout() {
    if (_shouldUpdateTexts) {
        // Cleared before the work below, so that a text made later in this pass can raise it again
        // through MakeText and be filled on the next layout.
        _shouldUpdateTexts = false;
        if (contentText) contentText->Text(contentString);
        if (copyrightText) {
            std::string line = showReadMore ? Localization::Localize("READ_MORE", true, std::string()) : copyrightLink;
            // The leading line break sets the link apart from the text above it; with no text
            // above, it would just leave a gap.
            if (!contentString.empty()) line = "\n" + line;
            copyrightText->Text(line);
        }
        ResetContent();
    }
    // The wrap width is in points; the list's size is in pixels.
    const float ps = PixelScale() > 0 ? PixelScale() : 1;
    // A list 750 pixels wide at a pixel scale of 2, with a border of 16 on both sides, wraps at
    // 375 - 32 = 343 points.
    const float wrap = std::max(0.0f, size.x / ps - 2 * textBorder);
    if (contentText) contentText->SetExpectedWidth(wrap);
    if (copyrightText) copyrightText->SetExpectedWidth(wrap);
    const Engine::Vector2 d = size - prevSize;
    // A new size changes the wrapping and so the item heights, which makes the old scroll offset
    // meaningless; the list starts again from the top.
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        prevSize = size;
        ResetContent();
        ScrollToPos(0, false, false);
    }
    ListControl::OnLayout();
}

// The link's address decides whether there is a second item, even when showReadMore replaces the
// wording of the line.
int TextList::ItemCount(int) { return copyrightLink.empty() ? 1 : 2; }

Interface::SpriteText* TextList::MakeText(const char* path, const char* name) {
    auto original = Engine::Template::Load(path);
    Engine::SceneObject* node = original ? Engine::Instantiate(original, sceneObject()->transform()) : nullptr;
    auto* text = node ? node->GetComponent<Interface::SpriteText>() : nullptr;
    if (!text) {
        Engine::Debug::LogError(std::string("TextList.CreateItem: no text in ") + path);
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    node->SetName(name);
    text->BorderMin.x = text->BorderMax.x = textBorder;
    InfoStyle::Apply(node);
    // The new control does not hold the stored strings yet; this makes the next layout write them.
    _shouldUpdateTexts = true;
    return text;
}

// The address passes through up to three stages: openTextLink may take it, then openExternal if
// set, and otherwise the platform opener.
void TextList::OpenLinkLine() {
    if (copyrightLink.empty()) return;
    // The app's own links open its screens; the platform's opener takes only web addresses.
    if (openTextLink && openTextLink(copyrightLink)) return;
    if (openExternal) openExternal(copyrightLink);
    else Engine::Application::OpenURL(copyrightLink);
}

Interface::Control* TextList::CreateItem(int, int index) {
    discreteMagnet = false;
    if (index == 0) {
        if (!contentText) {
            contentText = MakeText(ContentTemplatePath, "ContentTextItem");
            if (contentText)
                hrefSubscription_ = contentText->OpenHref.Subscribe(
                    [this](Interface::SpriteText*, const Interface::OpenHrefEventsArg& link) {
                        OpenTextLink(link.Href);
                    });
        }
        return contentText;
    }
    if (!copyrightText) {
        copyrightText = MakeText(LinkTemplatePath, "CopyrightTextItem");
        if (copyrightText) {
            Engine::SceneObject* child = copyrightText->sceneObject()->Find("Button");
            linkButton_ = child ? child->GetComponent<Interface::Button>() : nullptr;
            if (linkButton_)
                buttonSubscription_ =
                    linkButton_->OnButtonClick.Subscribe([this](Interface::Button*) { OpenLinkLine(); });
        }
    }
    if (copyrightText) copyrightText->sceneObject()->SetActive(true);
    return copyrightText;
}

bool TextList::WillItemDestroy(Interface::Control*, int, int) { return false; }

// An item without content takes no space. One with content whose control is not made yet reports
// 1, as there is no text height to read so far.
float TextList::GetItemSpace(int, int index) {
    if (index == 0) {
        if (contentString.empty()) return 0;
        return contentText ? contentText->_realTextHeight : 1;
    }
    if (copyrightLink.empty()) return 0;
    return copyrightText ? copyrightText->_realTextHeight : 1;
}

void TextList::OnItemClick(int, int) {
    if (OnItemClickAction) OnItemClickAction();
}

void TextList::OpenTextLink(const std::string& href) {
    if (openTextLink && openTextLink(href)) return;
    OpenURLManager::Instance()->OpenURL(href, true);
}

// The handlers capture this list, so they are removed before it goes. An id of 0 means that no
// subscription was made.
void TextList::OnDestroy() {
    if (contentText && hrefSubscription_) contentText->OpenHref.Unsubscribe(hrefSubscription_);
    if (linkButton_ && buttonSubscription_) linkButton_->OnButtonClick.Unsubscribe(buttonSubscription_);
    ListControl::OnDestroy();
}

} // namespace Morvane::Noctilo::InfoView
