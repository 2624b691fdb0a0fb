/*
 * Feeds a list from numbers in memory, so a test can set up a layout, drive it and then read back
 * what happened. Sizes come straight from `sections`; controls are either made new or, with
 * `recycle` on, taken from `pool`, which WillItemDestroy fills and CreateItem empties. The
 * counters and `clicks` are the record a test checks afterwards.
 */
#pragma once
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "common/Interface/Controls/ListControl.h"

namespace TestSupport {

// A list fed from a table of sections (header space, item spaces) that makes
// plain controls, counts what it makes and, with `recycle`, keeps what leaves
// the view in a pool it hands out again.
class TableList : public Morvane::Interface::ListControl {
public:
    struct Section {
        float header = 0;
        std::vector<float> items;
    };
    std::vector<Section> sections;
    bool recycle = false;
    // Their sum is the number of controls handed out: a pooled control counts in `reused` and not
    // again in `made`.
    int made = 0, reused = 0;
    std::vector<Morvane::Interface::Control*> pool;
    std::vector<std::string> clicks;

    int SectionCount() override { return static_cast<int>(sections.size()); }
    int ItemCount(int s) override { return static_cast<int>(sections[static_cast<size_t>(s)].items.size()); }
    float GetHeaderSpace(int s) override { return sections[static_cast<size_t>(s)].header; }
    float GetItemSpace(int s, int i) override { return sections[static_cast<size_t>(s)].items[static_cast<size_t>(i)]; }
    // A section whose header space is 0 has no header control, so null is a normal answer here.
    Morvane::Interface::Control* CreateHeader(int s) override {
        if (sections[static_cast<size_t>(s)].header == 0) return nullptr;
        return Fresh("H" + std::to_string(s));
    }
    Morvane::Interface::Control* CreateItem(int s, int i) override {
        if (recycle && !pool.empty()) {
            // The control put in last comes out first. It gets a new name and keeps the rest of
            // its state from its former row.
            auto* c = pool.back();
            pool.pop_back();
            ++reused;
            c->sceneObject()->SetName("I" + std::to_string(s) + "_" + std::to_string(i));
            return c;
        }
        return Fresh("I" + std::to_string(s) + "_" + std::to_string(i));
    }
    // Answers false once the control is in `pool`, since CreateItem will hand out the same pointer
    // later; true leaves nothing behind here.
    bool WillItemDestroy(Morvane::Interface::Control* c, int, int) override {
        if (!recycle) return true;
        pool.push_back(c);
        return false;
    }
    void OnItemClick(int s, int i) override { clicks.push_back("item " + std::to_string(s) + "," + std::to_string(i)); }
    void OnHeaderClick(int s) override { clicks.push_back("header " + std::to_string(s)); }
    void OnBesideClick() override { clicks.push_back("beside"); }

    // Sections of `count` items of one space each, with headers.
    static std::vector<Section> Uniform(int sectionCount, int count, float item, float header) {
        std::vector<Section> out(static_cast<size_t>(sectionCount));
        for (auto& s : out) {
            s.header = header;
            s.items.assign(static_cast<size_t>(count), item);
        }
        return out;
    }

private:
    Morvane::Interface::Control* Fresh(const std::string& name) {
        ++made;
        auto* o = Engine::SceneObject::Create(name, nullptr);
        // New controls start inactive, before the component is added.
        o->SetActive(false);
        auto* c = o->AddComponent<Morvane::Interface::Control>();
        c->forcedScale = forcedScale;
        c->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::CENTER};
        return c;
    }
};

} // namespace TestSupport
