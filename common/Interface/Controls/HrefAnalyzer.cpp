/*
 * Turns the links of a SpriteText on the same node into buttons. PrepareHrefs walks the character
 * positions and makes an HrefButton for each line that a link covers; button events find their
 * HrefInfo through LinkOf and go on to the label. Update watches for long presses, which toggle
 * the selection and cancel the click that follows. _hrefs must be filled before PrepareHrefs runs,
 * and the button indexes must still fit it when events arrive.
 */
#include "common/Interface/Controls/HrefAnalyzer.h"

#include <algorithm>
#include <cstdio>

#include "common/Interface/Controls/HrefButton.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

namespace {

std::u16string Hex2(float channel) {
    // Truncates instead of rounding: 0.5 gives 127, so "7F". Two digits and the terminator fill
    // buf exactly.
    int v = static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
    return {static_cast<char16_t>(buf[0]), static_cast<char16_t>(buf[1])};
}

} // namespace

SpriteText* HrefAnalyzer::textControl() {
    // Looked up again whenever the reference is empty; the result may still be null, which callers
    // check.
    if (!_spriteText) _spriteText = sceneObject()->GetComponent<SpriteText>();
    return _spriteText.get();
}

HrefInfo* HrefAnalyzer::GetHref(int index) {
    // The pointer leads into _hrefs and holds only until that list changes.
    return index >= 0 && index < static_cast<int>(_hrefs.size()) ? &_hrefs[static_cast<size_t>(index)] : nullptr;
}

// A link that wraps has several buttons with the same index; the first one in the list is
// returned.
HrefButton* HrefAnalyzer::GetHrefButton(int index) {
    for (auto& b : hrefButtons)
        if (b && b->hrefIndex == index) return b.get();
    return nullptr;
}

void HrefAnalyzer::ClearHrefs() {
    for (auto& b : hrefButtons)
        if (b) Engine::Object::Destroy(b->sceneObject());
    hrefButtons.clear();
    _hrefs.clear();
}

// The position with tags only shifts a start, while the one without tags also decides the length.
// For a link at 5 with length 3, an insert at 5 moves it to 6, an insert at 6 makes it 4 long, and
// an insert at 8, just past its end, changes nothing.
void HrefAnalyzer::FixHrefsForSymbolInsert(int withTags, int withoutTags) {
    for (HrefInfo& h : _hrefs) {
        if (h.StartInTextWithEngineTags >= withTags) ++h.StartInTextWithEngineTags;
        if (h.StartInTextWithNoTags >= withoutTags) ++h.StartInTextWithNoTags;
        else if (withoutTags < h.StartInTextWithNoTags + h.Length) ++h.Length;
    }
}

void HrefAnalyzer::FixHrefsForSymbolRemove(int withTags, int withoutTags) {
    for (HrefInfo& h : _hrefs) {
        if (h.StartInTextWithEngineTags >= withTags) --h.StartInTextWithEngineTags;
        if (h.StartInTextWithNoTags >= withoutTags) --h.StartInTextWithNoTags;
        else if (withoutTags < h.StartInTextWithNoTags + h.Length) --h.Length;
    }
}

float HrefAnalyzer::SegmentWidth(const std::u16string& text) {
    SpriteText* label = textControl();
    if (!label) return 0;
    // One line on its own: no fixed width (it would be the answer) and no wrap.
    ITextMeasurer& style = *label->Measurer();
    // The measurer is the label's own, so its settings are put back before returning; otherwise
    // the label would lose its fixed width and wrapping.
    const ITextMeasurer::Settings saved = style.settings;
    style.settings.fixedWidth = 0;
    style.settings.wordWrap = false;
    const float w = _measurement.CalcSize(style, text, true).x;
    style.settings = saved;
    return w;
}

HrefButton* HrefAnalyzer::MakeButton(Engine::Vector2 framePixels, Engine::Vector2 sizePixels) {
    SpriteText* label = textControl();
    Engine::SceneObject* node = nullptr;
    if (hrefButtonTemplate) node = Engine::Instantiate(hrefButtonTemplate, transform());
    if (!node) node = Engine::SceneObject::Create("HrefButton", sceneObject());
    auto* b = node->GetOrAddComponent<HrefButton>();
    node->SetName(Engine::DotNetFormat::Format("{0} - {1}", Engine::DotNetFormat::ToString(framePixels.y),
                                               Engine::DotNetFormat::ToString(sizePixels.y)));
    node->SetLayer(sceneObject()->layer());
    // Pixels become points with this scale: at 2, a frame 120 wide gives a DesignSize of 60.
    // Without a label the scale is 1.
    const float ps = label ? label->PixelScale() : 1;
    b->forcedScale = label ? label->forcedScale : 0;
    // Left and top anchors: framePixels.y counts down from the top edge, which is why it goes into
    // BorderMax and x into BorderMin.
    b->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
    b->DesignSize = {sizePixels.x / ps, sizePixels.y / ps};
    b->BorderMin.x = framePixels.x / ps;
    b->BorderMax.y = framePixels.y / ps;
    b->MouseControl(true);
    return b;
}

void HrefAnalyzer::PrepareHrefs(const std::vector<Engine::Vector2>& positions, const std::u16string& str,
                                float heightMultiplier, Engine::Vector2 shift) {
    for (auto& b : hrefButtons)
        if (b) Engine::Object::Destroy(b->sceneObject());
    hrefButtons.clear();
    SpriteText* label = textControl();
    if (_hrefs.empty() || !label) return;
    const float lh = label->Measurer()->LineHeight();
    const int count = static_cast<int>(positions.size());
    // index and line carry on from link to link, so the text is walked once and _hrefs must be
    // sorted by start.
    int index = 0, line = 0, linkIndex = 0;
    for (HrefInfo& link : _hrefs) {
        // Cleared before the range check, so a link outside the measured text keeps no frames from
        // an earlier call.
        link.Frames().clear();
        const int start = link.StartInTextWithNoTags;
        if (start >= count || start < 0) continue;
        Engine::Vector2 origin = positions[static_cast<size_t>(start)];
        int segmentStart = start;
        auto endSegment = [&](int end) {
            // Clamped because positions and str may differ in length, and substr throws when its
            // start is past the end.
            const int from = std::clamp(segmentStart, 0, static_cast<int>(str.size()));
            const int to = std::clamp(end, from, static_cast<int>(str.size()));
            const float w = SegmentWidth(str.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
            const Engine::Rect frame(origin.x - shift.x, lh * static_cast<float>(line) * heightMultiplier, w,
                                     lh * heightMultiplier);
            link.Frames().push_back(frame);
            HrefButton* b = MakeButton({frame.x, frame.y}, {frame.width, frame.height});
            b->hrefIndex = linkIndex;
            b->OnButtonClick.Subscribe([this](Button* x) { HrefButtonClicked(x); });
            b->OnButtonDown.Subscribe([this](Button* x) { HrefDown(x); });
            b->OnButtonUp.Subscribe([this](Button* x) { HrefUp(x); });
            hrefButtons.emplace_back(b);
        };
        // The walk resumes where the previous link ended, so line breaks in the plain text between
        // links are counted too.
        while (index < start + link.Length && index < count) {
            const Engine::Vector2 p = positions[static_cast<size_t>(index)];
            if (index > start && p.y != origin.y) {
                // Closed before line goes up, since this frame belongs to the line just left.
                endSegment(index);
                origin = p;
                segmentStart = index + 1; // the character here is the wrap's line feed
            }
            if (index > 0 && p.y != positions[static_cast<size_t>(index - 1)].y) ++line;
            ++index;
        }
        // The link's last line has no break inside the link to close it, so it is closed here.
        endSegment(index);
        ++linkIndex;
    }
}

std::u16string HrefAnalyzer::GetColorString(const HrefInfo& link) const {
    // Special wins over selected, and selected over normal; each has its own pressed colour. A
    // colour of {1, 0.5, 0} comes out as "#FF7F00", without alpha.
    const std::string& key = link.isSpecial    ? (link.isPressed ? specialPressed : special)
                             : link.isSelected ? (link.isPressed ? selectedPressed : selected)
                                               : (link.isPressed ? normalPressed : normal);
    Engine::Color c = Styles::Instance().ColorByKey(key);
    return u"#" + Hex2(c.r) + Hex2(c.g) + Hex2(c.b);
}

void HrefAnalyzer::ColorizeAllHrefs() {
    SpriteText* label = textControl();
    if (!label) return;
    for (HrefInfo& h : _hrefs) label->ColorizeHref(h, false);
}

// Null for a button of another type or an index outside _hrefs. A result that is not null proves
// the type, which the static_casts in the callers rest on.
HrefInfo* HrefAnalyzer::LinkOf(Button* button) {
    auto* b = dynamic_cast<HrefButton*>(button);
    return b ? GetHref(b->hrefIndex) : nullptr;
}

void HrefAnalyzer::HrefDown(Button* button) {
    HrefInfo* link = LinkOf(button);
    SpriteText* label = textControl();
    if (!link || !label) return;
    // Drops the mark of an earlier long press, which would otherwise swallow the click of this
    // one.
    link->ignoreClick = false;
    link->isPressed = true;
    link->time = Engine::Time::realtimeSinceStartup();
    const int index = static_cast<HrefButton*>(button)->hrefIndex;
    label->HrefDowned({link->Href.value_or(""), index});
    label->ColorizeHref(*link, true);
}

void HrefAnalyzer::HrefUp(Button* button) {
    HrefInfo* link = LinkOf(button);
    SpriteText* label = textControl();
    if (!link || !label) return;
    // ignoreClick is left as it is, so that a click arriving after a long press is still dropped.
    link->isPressed = false;
    const int index = static_cast<HrefButton*>(button)->hrefIndex;
    label->HrefUpped({link->Href.value_or(""), index});
    label->ColorizeHref(*link, true);
}

void HrefAnalyzer::HrefButtonClicked(Button* button) {
    HrefInfo* link = LinkOf(button);
    if (!link || link->ignoreClick) return;
    OnOpenHref(link->Href.value_or(""), static_cast<HrefButton*>(button)->hrefIndex);
}

void HrefAnalyzer::OnOpenHref(const std::string& href, int index) {
    if (SpriteText* label = textControl()) label->HrefClicked({href, index});
}

void HrefAnalyzer::OnPressHref(const std::string& href, int index) {
    if (SpriteText* label = textControl()) label->HrefPressed({href, index});
}

void HrefAnalyzer::Update() {
    SpriteText* label = textControl();
    if (!label) return;
    const float now = Engine::Time::realtimeSinceStartup();
    for (size_t i = 0; i < _hrefs.size(); ++i) {
        HrefInfo& h = _hrefs[i];
        // A press at 10.0 with a limit of 0.5 counts as long on the first update after 10.5.
        // Clearing isPressed below makes this happen once per press.
        if (!h.isPressed || !(h.time + pressTimeLimit < now)) continue;
        h.ignoreClick = true;
        h.time = 0;
        h.isPressed = false;
        h.isSelected = !h.isSelected;
        OnPressHref(h.Href.value_or(""), static_cast<int>(i));
        label->ColorizeHref(h, true);
    }
}

void HrefAnalyzer::ColorizeLines(const std::vector<Engine::Vector2>& positions, const std::u16string& str,
                                 float heightMultiplier) {
    for (auto& l : lines)
        if (l) Engine::Object::Destroy(l->sceneObject());
    lines.clear();
    SpriteText* label = textControl();
    if (!label || positions.empty()) return;
    const float lh = label->Measurer()->LineHeight();
    size_t runStart = 0;
    int line = 0;
    // i runs one past the end so that the last line is closed as well. For "ab", a line feed and
    // "cd" with y values 0, 0, 20, 20, 20, the runs are 0 to 2 and 2 to 5.
    for (size_t i = 1; i <= positions.size(); ++i) {
        if (i < positions.size() && positions[i].y == positions[runStart].y) continue;
        size_t from = runStart;
        // The line feed opens the run of the new line and is not measured: in that example the
        // second width is that of "cd".
        if (from < str.size() && str[from] == u'\n') ++from;
        const size_t to = std::min(i, str.size());
        // A run that lies past the end of str counts as empty text; substr could throw there.
        const float w = SegmentWidth(from < to ? str.substr(from, to - from) : std::u16string());
        HrefButton* b = MakeButton({positions[runStart].x, lh * static_cast<float>(line) * heightMultiplier},
                                   {w, lh * heightMultiplier});
        b->SetRandomColor();
        lines.emplace_back(b);
        runStart = i;
        ++line;
    }
}

} // namespace Morvane::Interface
