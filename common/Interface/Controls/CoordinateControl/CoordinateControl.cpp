/*
 * Carries edits between the typed fields and the three _temp values that hold the position.
 * SetState loads those values, has InitOnce wire the widgets, and shows one form. After that a
 * typed change reads back its own line and rewrites the other form, while a hemisphere switch or a
 * new tab rewrites both. GetLocation answers from the _temp values without touching the fields.
 * Moving to the next field is split in two: the return key only leaves a note, and the next
 * OnLayout acts on it.
 */
#include "common/Interface/Controls/CoordinateControl/CoordinateControl.h"

#include <cmath>

#include "common/Device.h"
#include "common/Interface/Controls/AnimatedTabControl.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateFormat.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateLine.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateSection.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"

namespace Morvane::Interface {

namespace {

std::string Alerts(const std::string& key) { return Localization::Localize(key, "alerts"); }

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the sought text
    // cannot loop. The sought text must not be empty, as that matches at any position.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

void Write(EditText* field, const std::string& text) {
    if (field) field->SetText(text);
}

} // namespace

// Without a tab control the decimal form is the only mode.
bool CoordinateControl::IsModeDDD() const { return !_tabControl || _tabControl->Selected == _defaultLabel; }

void CoordinateControl::SetState(const LocationService::Location& location, double heightUnit,
                                 const std::string& heightUnitTag, const std::string& mode) {
    _heightUnit = heightUnit;
    InitOnce();
    // Set on each call and not in InitOnce, because the unit may differ from one call to the next.
    const std::string elevation =
        Replaced(Alerts("COORDINATES_ALERT_PLACEHOLDER_ELEVATION"), "%{RT_HEIGHT_UNIT}", heightUnitTag);
    if (_editDDD[2]) _editDDD[2]->SetPlaceHolderText(elevation);
    if (_editDMS[6]) _editDMS[6]->SetPlaceHolderText(elevation);
    if (location.type != LocationService::Location::Type::Default) {
        _tempLatitude = location.Latitude;
        _tempLongitude = location.Longitude;
        // Held in display units while editing: 100 metres at 3.28084 units per metre become
        // 328.084, and GetLocation divides again.
        _tempAltitude = location.Altitude * _heightUnit;
    } else {
        _tempLatitude = _tempLongitude = _tempAltitude = 0;
    }
    SetCoordinates();
    if (_tabControl) _tabControl->SelectElement(mode.empty() ? _defaultLabel : mode, false);
    // Asked after the selection, since the answer comes from the selected tab.
    const bool ddd = IsModeDDD();
    for (auto* line : {_latitude, _longitude, _elevation})
        if (line) line->ChangeMode(ddd);
    // The form shown is the form filled in, whichever tab was selected before.
    ShowFields(ddd, !ddd);
}

void CoordinateControl::InitOnce() {
    // The widget pointers have to be set before the first SetState. One that is still null is
    // skipped, and assigning it later brings it no titles or handlers.
    if (_init) return;
    _init = true;
    if (_latitude) _latitude->Title(Alerts("COORDINATES_ALERT_LATITUDE"));
    if (_longitude) _longitude->Title(Alerts("COORDINATES_ALERT_LONGITUDE"));
    if (_elevation) _elevation->Title(Alerts("COORDINATES_ALERT_ELEVATION"));
    if (_latitude) _latitude->Init({Alerts("COORDINATES_ALERT_TAB_N"), Alerts("COORDINATES_ALERT_TAB_S")});
    // West stands first, as north does for latitude, so the first side is the positive one for
    // both switches; ReadLine turns the longitude round.
    if (_longitude) _longitude->Init({Alerts("COORDINATES_ALERT_TAB_W"), Alerts("COORDINATES_ALERT_TAB_E")});
    if (_tabControl) {
        const std::vector<std::string> titles = {Alerts("COORDINATES_ALERT_TAB_DDD"),
                                                 Alerts("COORDINATES_ALERT_TAB_DMS")};
        CoordinateSection::TitleTabs(_tabControl, titles);
        // Both forms are hidden while the tabs move, until OnModeChosen shows the chosen one.
        _tabControl->OnTabAnimationStart.Subscribe(
            [this](AnimatedTabControl*, CheckBox*) { ShowFields(false, false); });
        _tabControl->OnElementSelected.Subscribe([this](TabControl*, Button*) { OnModeChosen(); });
    }
    const std::string decimal = Alerts("COORDINATES_ALERT_PLACEHOLDER_DECIMAL_DEGREES");
    for (int i = 0; i < 2; ++i)
        if (_editDDD[i]) _editDDD[i]->SetPlaceHolderText(decimal);
    const char* parts[] = {"COORDINATES_ALERT_PLACEHOLDER_DEGREES", "COORDINATES_ALERT_PLACEHOLDER_MINUTES",
                           "COORDINATES_ALERT_PLACEHOLDER_SECONDS"};
    // Fields 0 to 2 are latitude and 3 to 5 longitude, so i % 3 picks degrees, minutes or seconds
    // for both.
    for (int i = 0; i < 6; ++i)
        if (_editDMS[i]) _editDMS[i]->SetPlaceHolderText(Alerts(parts[i % 3]));
    const double scale = Device::IsTablet() ? 1.1 : 1.0;
    // A style size of 14 becomes 15.4 on a tablet and is rounded to 15. Zero means no style key,
    // and the fields then keep the size they have.
    const float textSize =
        _fieldTextSize.empty()
            ? 0.0f
            : static_cast<float>(std::nearbyint(Styles::Instance().FontSizeByKey(_fieldTextSize) * scale));
    auto setUp = [this, textSize](EditText* field) {
        if (!field) return;
        if (textSize > 0) field->SetTextSize(textSize);
        // The move is put off until OnLayout; here the field is only remembered as the place to go
        // on from.
        field->OnReturn = [this](EditText* who) {
            _lastField = who;
            _focusField = true;
            return false; // the keyboard stays until the next field takes it
        };
        field->OnFocusChanged.Subscribe([this](EditText* who, bool on, bool) { _lastField = on ? who : nullptr; });
    };
    for (auto* f : _editDDD) setUp(f);
    for (auto* f : _editDMS) setUp(f);
    for (auto* line : {_latitude, _longitude, _elevation}) {
        if (!line) continue;
        line->TextChanged([this](EditText*) { OnFieldChanged(); });
        // Reading back hangs on the by-user event because OnTypedChange writes to fields itself;
        // on the general event its own writes could come back to it.
        line->TextChangedByUser([this](EditText* who) { OnTypedChange(who); });
        line->SwitcherChanged([this] { OnHemisphereChanged(); });
    }
}

void CoordinateControl::WriteDDD() {
    Write(_editDDD[0], CoordinateFormat::DecimalText(_tempLatitude));
    Write(_editDDD[1], CoordinateFormat::DecimalText(_tempLongitude));
    Write(_editDDD[2], CoordinateFormat::DecimalText(_tempAltitude));
}

void CoordinateControl::WriteDMS() {
    // Seconds are whole numbers, steps of 1/3600 degree, so this form can show slightly less than
    // the stored position holds. The hemisphere goes to the switches below.
    const auto lat = CoordinateFormat::Split(_tempLatitude), lon = CoordinateFormat::Split(_tempLongitude);
    const int values[] = {lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes, lon.seconds};
    for (int i = 0; i < 6; ++i) Write(_editDMS[i], std::to_string(values[i]));
    Write(_editDMS[6], CoordinateFormat::DecimalText(_tempAltitude));
    if (_latitude) _latitude->SetSwitcherPosition(CoordinateFormat::LatitudeSwitch(_tempLatitude));
    if (_longitude) _longitude->SetSwitcherPosition(CoordinateFormat::LongitudeSwitch(_tempLongitude));
}

void CoordinateControl::SetCoordinates() {
    WriteDDD();
    WriteDMS();
}

void CoordinateControl::SetCoordinatesByMode(bool isModeDDD) {
    // The flag names the form being edited, and the other one is written. Text under the user's
    // hands is thus not reformatted in the middle of typing.
    if (isModeDDD) WriteDMS();
    else WriteDDD();
}

LocationService::Location CoordinateControl::GetLocation() const {
    // A unit of zero gives altitude 0 instead of a division by zero.
    LocationService::Location place(_tempLatitude, _tempLongitude, _heightUnit != 0 ? _tempAltitude / _heightUnit : 0,
                                    LocationService::Location::Type::User);
    place.id = -1;
    return place;
}

double CoordinateControl::ReadLine(CoordinateLine* line, bool dddMode, bool isLongitude) const {
    // A missing or invalid line counts as 0, so half-typed input that fails the check puts 0 into
    // the position and into the other form.
    if (!line || !line->IsDataValid(dddMode)) return 0;
    const double value = line->GetValues(dddMode);
    // The switch counts west as positive; the position counts east.
    return isLongitude && !dddMode ? -value : value;
}

void CoordinateControl::OnFieldChanged() {
    const bool ddd = IsModeDDD();
    auto given = [ddd](CoordinateLine* line) { return line && line->IsDataValid(ddd) && !line->isFieldsEmpty(ddd); };
    // A missing latitude or longitude line makes the whole entry invalid, while a missing
    // elevation line does not.
    const bool valid = given(_latitude) && given(_longitude) && (!_elevation || _elevation->IsDataValid(ddd));
    TextChanged.Raise(valid);
}

void CoordinateControl::OnTypedChange(EditText* field) {
    const bool ddd = IsModeDDD();
    int index = -1;
    if (ddd) {
        for (int i = 0; i < 3; ++i)
            if (_editDDD[i] == field) index = i;
    } else {
        for (int i = 0; i < 7; ++i)
            if (_editDMS[i] == field) index = i;
    }
    // A change in a field of the form not in use is ignored.
    if (index < 0) return;
    const int line = ddd ? index : index < 3 ? 0 : index < 6 ? 1 : 2;
    if (line == 0) _tempLatitude = ReadLine(_latitude, ddd, false);
    else if (line == 1) _tempLongitude = ReadLine(_longitude, ddd, true);
    else _tempAltitude = ReadLine(_elevation, ddd, false);
    SetCoordinatesByMode(ddd);
}

void CoordinateControl::ReadAll() {
    const bool ddd = IsModeDDD();
    _tempLatitude = ReadLine(_latitude, ddd, false);
    _tempLongitude = ReadLine(_longitude, ddd, true);
    _tempAltitude = ReadLine(_elevation, ddd, false);
}

void CoordinateControl::OnHemisphereChanged() {
    // A turned switch changes a value without naming a field, so the three lines are read again
    // before both forms are written.
    ReadAll();
    SetCoordinates();
}

void CoordinateControl::OnModeChosen() {
    // The position is written and not read here, so the new form starts from the stored values and
    // not from what its fields held.
    SetCoordinates();
    const bool ddd = IsModeDDD();
    for (auto* line : {_latitude, _longitude, _elevation})
        if (line) line->ChangeMode(ddd);
    ShowFields(ddd, !ddd);
    // Raised last, so listeners find the new form already in place.
    ModeChanged.Raise(_tabControl ? _tabControl->Selected : _defaultLabel);
}

void CoordinateControl::ShowFields(bool dddShown, bool dmsShown) {
    // Works on the scene nodes directly, so the immediate layout of Control::SetActive is not
    // involved.
    for (auto* f : _editDDD)
        if (f) f->sceneObject()->SetActive(dddShown);
    for (auto* f : _editDMS)
        if (f) f->sceneObject()->SetActive(dmsShown);
}

void CoordinateControl::OnBegin(Engine::Vector2) {
    if (!_lastField) return;
    _lastField->TurnKeyboard(false);
    // Also cancels a pending move to the next field, since NextField returns when no field is
    // remembered.
    _lastField = nullptr;
}

void CoordinateControl::NextField() {
    // Cleared first, so one press of return leads to one move even when the walk finds no field.
    _focusField = false;
    EditText* last = _lastField;
    _lastField = nullptr;
    if (!last) return;
    // A generic lambda, because the two forms are arrays of different lengths and so of different
    // types.
    auto walk = [&](auto& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i] != last) continue;
            // The last field of a form, or a gap after the current one, ends the walk and closes
            // the keyboard.
            if (i + 1 < fields.size() && fields[i + 1]) {
                _lastField = fields[i + 1];
                // Focus is what opens the keyboard on a field.
                MouseManager::SetFocus(_lastField);
                _lastField->TurnKeyboard(true);
            } else {
                last->TurnKeyboard(false);
            }
            return;
        }
    };
    if (IsModeDDD()) walk(_editDDD);
    else walk(_editDMS);
}

void CoordinateControl::OnLayout() {
    if (!_layoutUpdated) {
        _layoutUpdated = true;
        // Decided once, at the first layout, when Layout has already set the size: 600 pixels at
        // scale 2 count as 300 points. A later change of width does not rearrange the lines.
        const bool slim = size.x / PixelScale() <= _minWidth;
        for (auto* line : {_latitude, _longitude, _elevation})
            if (line) line->LayoutFields(slim);
    }
    if (_focusField) NextField();
}

} // namespace Morvane::Interface
