#pragma once
#include <string>

#include "common/Utils/DateTime.h"
#include "common/Utils/State.h"

namespace Morvane {

// Stored as the tick count in decimal digits; the kind is not stored and
// reads back as unspecified.
class DateTimeState : public State<DateTime> {
public:
    DateTimeState(DateTime defaultValue, std::string key, std::string prefix = {})
        : State(defaultValue, std::move(key), std::move(prefix)) {}

protected:
    DateTime Read(const DateTime& defaultValue) override;
    void Write(const DateTime& value) override;
};

} // namespace Morvane
