#pragma once
#include <array>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/LocationService/Location.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {

class AnimatedTabControl;
class CoordinateLine;
class EditText;

// Typed entry of a position: latitude, longitude and elevation in decimal
// degrees (tab "0") or in degrees, minutes and seconds with hemisphere
// switches (tab "1"). Both forms are kept in step from one position being
// edited; elevation is edited in the owner's display unit and handed back in
// metres. Main thread only.
class CoordinateControl : public Control {
public:
    using TextChangedHandler = Event<bool>;
    using ModeChangedHandler = Event<std::string>;

    AnimatedTabControl* _tabControl = nullptr;
    CoordinateLine* _latitude = nullptr;
    CoordinateLine* _longitude = nullptr;
    CoordinateLine* _elevation = nullptr;
    std::array<EditText*, 3> _editDDD{};
    std::array<EditText*, 7> _editDMS{};
    std::string _fieldTextSize;
    float _minWidth = 0; // points
    // Whether latitude and longitude are given and valid and the elevation valid or empty.
    TextChangedHandler TextChanged;
    ModeChangedHandler ModeChanged;

    // `heightUnit`: display units per metre; `heightUnitTag` names the unit in the placeholder.
    void SetState(const LocationService::Location& location, double heightUnit, const std::string& heightUnitTag,
                  const std::string& mode);
    LocationService::Location GetLocation() const;
    bool IsModeDDD() const;
    void SetCoordinates();
    void SetCoordinatesByMode(bool isModeDDD);

    void OnBegin(Engine::Vector2 pos) override;
    void OnLayout() override;

    double TempLatitude() const { return _tempLatitude; }
    double TempLongitude() const { return _tempLongitude; }
    double TempAltitude() const { return _tempAltitude; }
    EditText* LastField() const { return _lastField; }

private:
    void InitOnce();
    void WriteDDD();
    void WriteDMS();
    void OnFieldChanged();
    void OnTypedChange(EditText* field);
    void OnHemisphereChanged();
    void OnModeChosen();
    void ReadAll();
    double ReadLine(CoordinateLine* line, bool dddMode, bool isLongitude) const;
    void ShowFields(bool dddShown, bool dmsShown);
    void NextField();

    double _tempLatitude = 0, _tempLongitude = 0, _tempAltitude = 0;
    EditText* _lastField = nullptr;
    bool _focusField = false;
    bool _init = false, _layoutUpdated = false;
    double _heightUnit = 1;
    std::string _defaultLabel = "0";
};

} // namespace Morvane::Interface
