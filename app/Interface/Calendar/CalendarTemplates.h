#pragma once

namespace Morvane::Noctilo::Calendar {

// Builds the calendar screens' templates in code (panel with bar and tabs,
// date headers, event row and its picture, the card with picture, reminder
// box and two buttons), so their look sits beside the views they dress. The
// description blocks use the shared block templates of the calendar folder.
class CalendarTemplates {
public:
    // Registers every template path; safe to call again.
    static void Register();
};

} // namespace Morvane::Noctilo::Calendar
