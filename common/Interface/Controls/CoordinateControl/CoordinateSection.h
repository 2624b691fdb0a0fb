#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

class AnimatedTabControl;
class CoordinateValidator;

// The fields of one coordinate line in one form: a single decimal field, or
// degrees, minutes and seconds with a hemisphere switch. The section's value
// is what its validator parsed, in degrees. Main thread only.
class CoordinateSection : public Control {
public:
    CoordinateValidator* _validator = nullptr;
    std::vector<Control*> _fields;

    virtual const std::function<void()>& SwitcherChanged() const { return switcherChanged_; }
    virtual void SwitcherChanged(std::function<void()> action) { switcherChanged_ = std::move(action); }
    // The parsed value, or 0 without one.
    virtual double SectionValue() const;
    virtual void Init(const std::vector<std::string>& tags) { (void)tags; }
    virtual void SetSwitcher(int position) { (void)position; }
    virtual void SetActiveSection(bool isActive) { (void)isActive; }
    virtual void LayoutFields(float fieldsWidth, float fieldSpace, const std::string& fontSize) {
        (void)fieldsWidth, (void)fieldSpace, (void)fontSize;
    }

    // Writes the titles into the captions of tabs "0", "1", ... of a switch.
    static void TitleTabs(AnimatedTabControl* tabs, const std::vector<std::string>& titles);

protected:
    // Gives a field's text and edit text the font size of a style key.
    static void StyleField(Control* field, const std::string& fontSize);

    std::function<void()> switcherChanged_;
};

// One decimal field.
class CoordinateSectionDDD : public CoordinateSection {
public:
    void SetActiveSection(bool isActive) override;
    void LayoutFields(float fieldsWidth, float fieldSpace, const std::string& fontSize) override;
};

// Degrees, minutes and seconds in a row, and a switch whose tab "0" is north
// or west and "1" south or east.
class CoordinateSectionDMS : public CoordinateSection {
public:
    AnimatedTabControl* switcher = nullptr;

    // Positive on tab "0", negative on tab "1"; 0 without a parse.
    double SectionValue() const override;
    void SwitcherChanged(std::function<void()> action) override;
    void Init(const std::vector<std::string>& tags) override;
    // Selects tab "0" or "1" without animation or selection event.
    void SetSwitcher(int position) override;
    void SetActiveSection(bool isActive) override;
    void LayoutFields(float fieldsWidth, float fieldSpace, const std::string& fontSize) override;

private:
    int switcherSubscription_ = 0;
};

} // namespace Morvane::Interface
