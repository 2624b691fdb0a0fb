#pragma once

namespace Morvane::Noctilo {

// What a star row's comment tells, chosen by the stars tab's sort: the other
// catalogue designations, or the distance, the radius or the brightness.
enum class StarCommentKind { Default, Distance, Radius, Brightness };

} // namespace Morvane::Noctilo
