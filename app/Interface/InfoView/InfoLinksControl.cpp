/*
 * Fills a column of reusable text lines and stacks them by height. Both Init overloads first hide
 * and unsubscribe the lines left from the last picture, then write the new text and set the layout
 * flag; OnLayout later turns that flag, a new size or changed text heights into positions. A tap
 * travels from a line's OpenHref through the handler set in Init to LinkClick. The vectors _links
 * and subscriptions_ run in parallel: index i in both means the same line, and MakeLine is where
 * both grow.
 */
#include "app/Interface/InfoView/InfoLinksControl.h"

#include <algorithm>

#include "app/Interface/InfoView/InfoStyle.h"
#include "app/Objects/Other/MaterialsContainer.h"
#include "common/Interface/Controls/HrefAnalyzer.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/Detail/ArticleRules.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

namespace Morvane::Noctilo::InfoView {

namespace {

bool Has(const std::vector<std::string>& relations, const char* relation) {
    return std::find(relations.begin(), relations.end(), relation) != relations.end();
}

} // namespace

void InfoLinksControl::Awake() {
    Control::Awake();
    if (!lineTemplate) lineTemplate = Engine::Template::Load(kLineTemplate);
    // Both lookups only fill a field that is still null, so a container or holder set beforehand
    // wins over the search.
    if (!_linksControl)
        if (Engine::SceneObject* node = sceneObject()->Find("Links")) _linksControl = node->GetComponent<Control>();
    if (!_materialsContainer) _materialsContainer = Engine::SceneObject::FindObjectOfType<MaterialsContainer>();
}

void InfoLinksControl::ApplyTextAlpha(Interface::SpriteText* line) {
    auto material = _materialsContainer ? _materialsContainer->TextAlphaMaterial() : nullptr;
    // A line that already carries the shared material is left alone, so the atlas lookup below
    // runs once per line rather than at each Init.
    if (!line || !material || line->TextMaterial() == material) return;
    // The glyphs are the line's font atlas; the lines share the holder's one copy.
    const auto& font = line->Font();
    // The texture of the font's own material is preferred; the bare font texture is used only when
    // that material or its texture is missing.
    if (font.material && font.material->mainTexture()) material->SetMainTexture(font.material->mainTexture());
    else if (font.font) material->SetMainTexture(std::shared_ptr<Engine::Texture>(font.font->texture()));
    line->TextMaterial(material);
}

std::string InfoLinksControl::FormatCopyright(const Service::Media::MediaLink& link) {
    if (link.Url.empty() || !link.IsAuthor()) return {};
    std::string label = link.Title.value_or("");
    // A link without a title shows its address as the label, so an author link with an address
    // never ends up as an empty tag.
    if (label.empty()) label = link.Url;
    // The localized caption is joined on before encoding, so it is escaped together with the
    // label.
    if (Has(link.Relations, "image")) label = Localization::Localize("NEWSFEED_CREDIT_IMAGE", "newsfeed") + " " + label;
    // Server text: a quote or bracket must not end the tag or open another.
    return "<a href=\"" + Interface::NewsFeed::EncodeLinkAddress(link.Url) + "\">" +
           Interface::NewsFeed::EncodeLinkLabel(label) + "</a>";
}

std::string InfoLinksControl::SingleBraces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // Skips the second brace of an equal pair, so pairs are taken from the left: "{{0}}"
        // becomes "{0}", and "{{{" becomes "{{" because the third brace has no partner.
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) ++i;
    }
    return out;
}

Interface::SpriteText* InfoLinksControl::Line(std::size_t i) const {
    return i < _links.size() ? _links[i].get() : nullptr;
}

std::size_t InfoLinksControl::VisibleLineCount() const {
    return static_cast<std::size_t>(std::count_if(
        _links.begin(), _links.end(), [](const auto& line) { return line && line->sceneObject()->activeSelf(); }));
}

// Adds one hidden line at the end of the pool, or returns null and leaves both vectors as they
// were. Callers must handle null, since the template may be absent or carry no SpriteText.
Interface::SpriteText* InfoLinksControl::MakeLine() {
    Control* container = _linksControl ? _linksControl : this;
    Engine::SceneObject* node =
        lineTemplate ? Engine::Instantiate(lineTemplate, container->sceneObject()->transform()) : nullptr;
    auto* text = node ? node->GetComponent<Interface::SpriteText>() : nullptr;
    if (!text) {
        Engine::Debug::LogError(std::string("InfoLinksControl: no text line in ") + kLineTemplate);
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    node->SetName("Line" + std::to_string(_links.size()));
    if (!node->GetComponent<Interface::HrefAnalyzer>())
        node->AddComponent<Interface::HrefAnalyzer>()->normal = Interface::UIUtils::HREF_COLOR_TAG;
    InfoStyle::Apply(node);
    // The line stays hidden until an Init gives it text and activates it.
    node->SetActive(false);
    _links.emplace_back(text);
    subscriptions_.push_back(0);
    return text;
}

// The index must lie within subscriptions_, because the reset at the end is not guarded. Zero
// stands for "not subscribed", which makes a second call harmless.
void InfoLinksControl::Unsubscribe(std::size_t i) {
    if (i < _links.size() && _links[i] && subscriptions_[i]) _links[i]->OpenHref.Unsubscribe(subscriptions_[i]);
    subscriptions_[i] = 0;
}

void InfoLinksControl::Init(const std::optional<std::string>&, const std::vector<Service::Media::MediaLink>& links) {
    // A failed MakeLine ends the loop, which would otherwise never finish; links beyond the lines
    // that exist are then not shown.
    while (_links.size() < links.size())
        if (!MakeLine()) break;
    // Every line is cleared first, including those to be reused at once. Without this a reused
    // line would keep its old handler and raise LinkClick twice for one tap.
    for (std::size_t i = 0; i < _links.size(); ++i) {
        Unsubscribe(i);
        if (_links[i]) _links[i]->sceneObject()->SetActive(false);
    }
    // The handler holds a Ref and tests it, so a tap that arrives after this control is gone
    // raises nothing.
    Engine::Ref<InfoLinksControl> self(this);
    for (std::size_t i = 0; i < links.size() && i < _links.size(); ++i) {
        Interface::SpriteText* line = _links[i].get();
        if (!line) continue;
        line->sceneObject()->SetActive(true);
        line->Text(FormatCopyright(links[i]));
        ApplyTextAlpha(line);
        subscriptions_[i] =
            line->OpenHref.Subscribe([self](Interface::SpriteText*, const Interface::OpenHrefEventsArg& a) {
                if (self) self->LinkClick.Raise(a.Href);
            });
    }
    MarkLayout();
}

void InfoLinksControl::Init(const std::optional<std::string>& text) {
    if (_links.empty()) MakeLine();
    for (std::size_t i = 0; i < _links.size(); ++i) {
        // No line is subscribed again in this overload, so a tap on plain text does not reach
        // LinkClick.
        Unsubscribe(i);
        if (_links[i]) _links[i]->sceneObject()->SetActive(i == 0);
    }
    if (!_links.empty() && _links[0]) {
        _links[0]->Text(SingleBraces(text.value_or("")));
        ApplyTextAlpha(_links[0].get());
    }
    MarkLayout();
}

void InfoLinksControl::OnLayout() {
    Control::OnLayout();
    const float scale = PixelScale() > 0 ? PixelScale() : 1;
    Control* container = _linksControl ? _linksControl : this;
    // Line heights arrive with their text's layout, so their sum is watched too.
    float sum = 0;
    for (const auto& line : _links)
        if (line && line->sceneObject()->activeSelf()) sum += line->_realTextHeight / scale;
    const Engine::Vector2 d = size - _prevSize;
    // Work is skipped only if nothing is flagged, the size moved by less than 0.00001 and the
    // heights add up as before. Setting a new wrap width below can change those heights later; the
    // sum then differs and the lines are stacked again.
    if (!_needLayout && d.x * d.x + d.y * d.y < 1e-10f && sum == heightSum_) return;
    _prevSize = size;
    _needLayout = false;
    heightSum_ = sum;
    InfoStyle::Apply(sceneObject());
    // The size is divided by the pixel scale before the borders come off: 600 wide at scale 2 with
    // borders of 10 and 10 leaves 280. The clamp keeps a very narrow control from asking for a
    // negative width.
    const float wrap = std::max(0.0f, size.x / scale - (container->BorderMin.x + container->BorderMax.x));
    float top = 0;
    for (const auto& line : _links) {
        if (!line || !line->sceneObject()->activeSelf()) continue;
        line->SetExpectedWidth(wrap);
        // Each line is offset by the heights of the visible lines before it: heights 20 and 30
        // give offsets 0 and 20, and a total of 50.
        line->BorderMax.y = top;
        top += line->_realTextHeight / scale;
    }
    if (container != this) container->DesignSize.y = top;
    DesignSize.y = top + (container != this ? container->BorderMax.y : 0);
}

void InfoLinksControl::OnDestroy() {
    for (std::size_t i = 0; i < _links.size(); ++i) Unsubscribe(i);
    Control::OnDestroy();
}

void InfoLinksControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InfoLinksControl>("Morvane.Noctilo.InfoView.InfoLinksControl")
        .Inherit<Interface::Control>();
}

} // namespace Morvane::Noctilo::InfoView
