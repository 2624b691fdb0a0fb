/*
 * Drives a complete coordinate entry, from typed text to the position it returns. A position
 * enters through SetState and fills a decimal form and a degree-minute-second form; text typed
 * into one form is validated, turned into a value and written to the other. Those steps are spread
 * over frames, so the tests call Settle before they read anything. The fixture connects control,
 * lines, sections, validators and fields by hand while the node is inactive, and activates it only
 * when all links are set.
 */
#include "../InterfaceFixture.h"

#include "common/Interface/Controls/AnimatedTabControl.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateControl.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateLine.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateSection.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateValidator.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/MouseManager.h"
#include "common/Utils/Dispatcher.h"

namespace {

using namespace Morvane::Interface;
using Morvane::LocationService::Location;

// The entry as a template would lay it out: a mode switch and three lines,
// each with a decimal section and a degree-minute-second section.
class CoordinateControlTest : public TestSupport::InterfaceTest {
protected:
    CoordinateControlTest() {
        Engine::Screen::SetSize(600, 400);
        // Dropping the old dispatcher and creating a new one keeps notices queued by an earlier
        // test out of this one.
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Coordinates", root->sceneObject());
        // The node stays inactive while its parts are attached, so that nothing starts with links
        // still empty. The subscriptions are also made before activation, so early notices are not
        // missed.
        node->SetActive(false);
        control = node->AddComponent<CoordinateControl>();
        control->forcedScale = 1;
        control->DesignSize = {600, 300};
        control->_tabControl = Tabs(node, "Mode");
        // The last argument is the line's first index in _editDMS: latitude takes 0 to 2,
        // longitude 3 to 5 and elevation just 6.
        control->_latitude = Line(node, "Latitude", 90, true, 0);
        control->_longitude = Line(node, "Longitude", 180, true, 3);
        control->_elevation = Line(node, "Elevation", 0, false, 6);
        control->TextChanged.Subscribe([this](bool valid) { lastValid = valid; });
        control->ModeChanged.Subscribe([this](std::string mode) { modes.push_back(mode); });
        node->SetActive(true);
        Frame();
    }
    ~CoordinateControlTest() override { Morvane::Dispatcher::ResetForTests(); }

    AnimatedTabControl* Tabs(Engine::SceneObject* parent, const std::string& name) {
        auto* node = Engine::SceneObject::Create(name, parent);
        // The names serve as keys: they are what elements is looked up by and what Selected
        // returns. The boxes are made before the tab control is added to their parent.
        for (const char* tab : {"0", "1"}) Make<CheckBox>(tab, node, {40, 30});
        auto* tabs = node->AddComponent<AnimatedTabControl>();
        tabs->forcedScale = 1;
        tabs->DesignSize = {80, 30};
        tabs->SelectElement("0", false);
        return tabs;
    }
    EditText* Field(Engine::SceneObject* parent) {
        auto* f = Make<EditText>("field", parent, {60, 30});
        return f;
    }
    template <class V>
    V* Validator(Engine::SceneObject* node, const std::vector<std::pair<EditText*, Engine::Vector2>>& fields) {
        auto* v = node->AddComponent<V>();
        int i = 0;
        for (const auto& [edit, range] : fields) {
            CoordinateField f;
            f._editText = edit;
            f._range = range;
            // The position in the list gives the type, so d, m and s become 0, 1 and 2 and a lone
            // decimal field becomes 0. The cap keeps the cast within these three values.
            f._type = static_cast<CoordinateType>(std::min(i++, 2));
            v->_fields.push_back(f);
        }
        return v;
    }
    // `max` 0 is the elevation line, whose sections each hold one decimal field.
    CoordinateLine* Line(Engine::SceneObject* parent, const std::string& name, float max, bool dms, int dmsIndex) {
        auto* node = Engine::SceneObject::Create(name, parent);
        auto* line = node->AddComponent<CoordinateLine>();
        line->forcedScale = 1;
        line->DesignSize = {600, 60};
        // Each line has one decimal field but three slots in the other form, so 0, 3 and 6 become
        // 0, 1 and 2.
        const int dddIndex = dmsIndex / 3;
        const Engine::Vector2 range = max > 0 ? Engine::Vector2(-max, max) : Engine::Vector2(-1000, 100000);

        auto* dddNode = Engine::SceneObject::Create("DDD", node);
        auto* ddd = dddNode->AddComponent<CoordinateSectionDDD>();
        EditText* decimal = Field(dddNode);
        // The same field is known to the control, the section and the validator. All three must
        // point to one object, or typed text would be checked in one place and read in another.
        control->_editDDD[static_cast<std::size_t>(dddIndex)] = decimal;
        ddd->_fields = {decimal};
        ddd->_validator = Validator<CoordinateValidatorDDD>(dddNode, {{decimal, range}});
        line->dddSection = ddd;

        auto* dmsNode = Engine::SceneObject::Create("DMS", node);
        if (dms) {
            auto* section = dmsNode->AddComponent<CoordinateSectionDMS>();
            section->switcher = Tabs(dmsNode, "Switcher");
            EditText* d = Field(dmsNode);
            EditText* m = Field(dmsNode);
            EditText* s = Field(dmsNode);
            // Stores the three fields side by side, for example at 3, 4 and 5 for the longitude.
            for (int k = 0; k < 3; ++k)
                control->_editDMS[static_cast<std::size_t>(dmsIndex + k)] = (k == 0 ? d : k == 1 ? m : s);
            section->_fields = {d, m, s};
            auto* v = Validator<CoordinateValidatorDMS>(dmsNode, {{d, {0, max}}, {m, {0, 59}}, {s, {0, 59.999f}}});
            // Limits the sum of the parts, which the ranges of the single fields cannot do: 90
            // degrees and 1 second pass field by field but exceed 90 together.
            v->_maxValue = max;
            section->_validator = v;
            line->dmsSection = section;
        } else {
            // The elevation has no minutes or seconds, so its second form is another decimal
            // section with a field of its own. It still sits in dmsSection, which matters to code
            // that casts that pointer.
            auto* section = dmsNode->AddComponent<CoordinateSectionDDD>();
            EditText* e = Field(dmsNode);
            control->_editDMS[static_cast<std::size_t>(dmsIndex)] = e;
            section->_fields = {e};
            section->_validator = Validator<CoordinateValidatorDDD>(dmsNode, {{e, range}});
            line->dmsSection = section;
        }
        return line;
    }

    // A change passes through several stages: the field reports it, the dispatcher delivers the
    // notice, and the control rewrites the other form. One frame may not cover them all.
    void Settle() {
        for (int i = 0; i < 3; ++i) Frame();
    }
    // Where the field's keyboard step leaves typed text; its next update reports it.
    void Type(EditText* field, const std::string& text) {
        field->editString = text;
        Settle();
    }
    void ChooseMode(const std::string& tab) {
        // Goes through the click handler, as a user's choice would, so that ModeChanged is raised
        // too.
        control->_tabControl->OnButtonClick(control->_tabControl->elements.at(tab));
        Settle();
    }
    // Lists the texts in line order: latitude, longitude, elevation. That gives three entries for
    // the decimal form and 3 + 3 + 1 = 7 for the other.
    std::vector<std::string> Texts(bool ddd) const {
        std::vector<std::string> out;
        if (ddd)
            for (auto* f : control->_editDDD) out.push_back(f->GetText());
        else
            for (auto* f : control->_editDMS) out.push_back(f->GetText());
        return out;
    }
    // Only for latitude and longitude. The elevation's dmsSection is a CoordinateSectionDDD, for
    // which the cast gives null.
    std::string Switch(CoordinateLine* line) const {
        return dynamic_cast<CoordinateSectionDMS*>(line->dmsSection)->switcher->Selected;
    }

    CoordinateControl* control = nullptr;
    // Empty until the first notice, so a comparison with true or false also proves that a notice
    // arrived.
    std::optional<bool> lastValid;
    std::vector<std::string> modes;
};

} // namespace

TEST_F(CoordinateControlTest, BothFormsShowThePlaceAndASwitchOfTheFormAndBackKeepsFourDecimals) {
    control->SetState(Location(-33.86889, 151.20929, 0), 1, "m", "");
    Settle();
    // 0.86889 * 60 = 52.13 gives 52 minutes, and the remaining 0.1334 * 60 = 8.004 gives 8
    // seconds. The sign is not in the text; the switch carries it.
    EXPECT_EQ(Texts(false), (std::vector<std::string>{"33", "52", "8", "151", "12", "33", "0"}));
    EXPECT_EQ(Switch(control->_latitude), "1") << "south";
    EXPECT_EQ(Switch(control->_longitude), "1") << "east";
    EXPECT_EQ(Texts(true), (std::vector<std::string>{"-33.8688", "151.2092", "0"}));
    EXPECT_EQ(lastValid, true);

    ChooseMode("1");
    EXPECT_FALSE(control->IsModeDDD());
    EXPECT_TRUE(control->_editDMS[0]->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(control->_editDDD[0]->sceneObject()->activeInHierarchy());
    ChooseMode("0");
    // The decimal text must not be rebuilt from whole seconds: 151 12 33 is 151.20916, which would
    // show as 151.2091 instead of 151.2092.
    EXPECT_EQ(Texts(true), (std::vector<std::string>{"-33.8688", "151.2092", "0"}));
    EXPECT_EQ(modes, (std::vector<std::string>{"1", "0"}));
    EXPECT_TRUE(control->_editDDD[0]->sceneObject()->activeInHierarchy());
}

TEST_F(CoordinateControlTest, TypedDegreesMinutesAndSecondsRewriteTheDecimalFormAndTheHemisphereFlipsIt) {
    // The last argument selects the form to show, here degrees, minutes and seconds.
    control->SetState(Location(), 1, "m", "1");
    Settle();
    EXPECT_TRUE(control->_editDMS[0]->sceneObject()->activeInHierarchy()) << "the form set is the form shown";
    Type(control->_editDMS[0], "55");
    Type(control->_editDMS[1], "45");
    Type(control->_editDMS[2], "20.5");
    // 55 + 45 / 60 + 20.5 / 3600 = 55.75569, cut to four decimals. The value behind it keeps its
    // full precision, as the next check shows.
    EXPECT_EQ(control->_editDDD[0]->GetText(), "55.7556");
    EXPECT_NEAR(control->TempLatitude(), 55 + 45 / 60.0 + 20.5 / 3600, 1e-12);

    // A user's choice of south on the latitude switch.
    auto* switcher = dynamic_cast<CoordinateSectionDMS*>(control->_latitude->dmsSection)->switcher;
    switcher->OnButtonClick(switcher->elements.at("1"));
    Settle();
    EXPECT_EQ(control->_editDDD[0]->GetText(), "-55.7556");
    EXPECT_LT(control->GetLocation().Latitude, 0);

    // Longitude 0 counts as east; west is positive on the switch and negative in the position.
    Type(control->_editDMS[3], "37");
    EXPECT_EQ(control->_editDDD[1]->GetText(), "37");
    auto* longitude = dynamic_cast<CoordinateSectionDMS*>(control->_longitude->dmsSection)->switcher;
    // The two switches run in opposite directions: "1" is south and negative for latitude, while
    // "0" is west and negative for longitude.
    longitude->OnButtonClick(longitude->elements.at("0"));
    Settle();
    EXPECT_EQ(control->_editDDD[1]->GetText(), "-37");
    EXPECT_DOUBLE_EQ(control->GetLocation().Longitude, -37);
}

TEST_F(CoordinateControlTest, ALoneSignOrPointIsInvalidAndAnEmptyElevationIsFine) {
    control->SetState(Location(10, 20, 0), 1, "m", "");
    Settle();
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : {Case{"-", false}, Case{".", false}, Case{"-.", false}, Case{"", false}, Case{"91", false},
                          Case{"-45.5", true}}) {
        Type(control->_editDDD[0], c.text);
        // An empty decimal section counts as valid data by itself, so a required line needs the
        // second check for emptiness.
        EXPECT_EQ(control->_latitude->IsDataValid(true) && !control->_latitude->isFieldsEmpty(true), c.valid) << c.text;
        EXPECT_EQ(lastValid, c.valid) << c.text;
    }
    // The loop ended with the valid -45.5 and the longitude is 20, so the elevation alone decides
    // this result.
    Type(control->_editDDD[2], "");
    EXPECT_EQ(lastValid, true) << "the elevation may be left empty";
    // An invalid line counts as 0 in the other form.
    Type(control->_editDDD[0], "-");
    EXPECT_EQ(control->_editDMS[0]->GetText(), "0");
}

TEST_F(CoordinateControlTest, ReturnWalksTheFieldsOfTheFormAndClosesTheKeyboardAfterTheElevation) {
    control->SetState(Location(10, 20, 0), 1, "m", "1");
    Settle();
    // The walk crosses line borders: after index 2, the seconds of the latitude, comes 3, the
    // degrees of the longitude, and after 5 comes the elevation at 6.
    for (int i = 0; i < 6; ++i) {
        MouseManager::SetFocus(control->_editDMS[static_cast<std::size_t>(i)]);
        EditText* field = control->_editDMS[static_cast<std::size_t>(i)];
        EXPECT_FALSE(field->OnReturn(field)) << "the keyboard stays for the next field";
        // The focus is checked after a frame has passed, not straight after OnReturn.
        Frame();
        EXPECT_EQ(MouseManager::FocusControl(), control->_editDMS[static_cast<std::size_t>(i + 1)]) << "after " << i;
        EXPECT_EQ(control->LastField(), control->_editDMS[static_cast<std::size_t>(i + 1)]);
    }
    EditText* elevation = control->_editDMS[6];
    elevation->OnReturn(elevation);
    Frame();
    EXPECT_EQ(MouseManager::FocusControl(), nullptr) << "the keyboard closes after the elevation";
    EXPECT_EQ(control->LastField(), nullptr);
}

TEST_F(CoordinateControlTest, TheElevationIsEditedInTheDisplayUnitAndReturnedInMetres) {
    // The factor converts metres to the shown unit: 100 * 3.28084 = 328.084. Reading divides by it
    // again, and both forms show the same elevation.
    control->SetState(Location(55.7558, 37.6173, 100, Location::Type::User), 3.28084, "ft", "");
    Settle();
    EXPECT_EQ(control->_editDDD[2]->GetText(), "328.084");
    EXPECT_EQ(control->_editDMS[6]->GetText(), "328.084");
    const Location read = control->GetLocation();
    EXPECT_NEAR(read.Altitude, 100, 1e-9);
    EXPECT_EQ(read.id, -1);
    EXPECT_EQ(read.type, Location::Type::User);
    // Whole seconds would not give this back: 55 45 20 is only 55.75556.
    EXPECT_DOUBLE_EQ(read.Latitude, 55.7558);
}
