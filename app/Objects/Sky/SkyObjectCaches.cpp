/*
 * Keeps one entry per object address with a slot for each measure. Each reader answers a null
 * object itself, sends any date but the current one straight to compute, and otherwise lets
 * EntryOf find or renew the entry and Read refresh the slot when its frame number is out of date.
 */
#include "app/Objects/Sky/SkyObjectCaches.h"

namespace Morvane::Noctilo {

SkyObjectCaches::Entry& SkyObjectCaches::EntryOf(const Object& object) {
    Entry& e = entries_[object.get()];
    // An address reused by a new object starts afresh.
    if (e.owner.lock() != object) e = Entry{object, {}, {}, {}};
    return e;
}

template <class T>
T SkyObjectCaches::Read(Slot<T>& slot, long frame, const std::function<T()>& compute) {
    // The slot is a reference into the map: inserts made during compute leave it valid, erasing
    // this entry then would not.
    if (slot.frame != frame) {
        slot.value = compute();
        slot.frame = frame;
    }
    return slot.value;
}

float SkyObjectCaches::PixelSize(const Object& object, double jdUtc, double nowJd, long frame,
                                 const std::function<float()>& compute) {
    if (!object) return 0.0f;
    // A NaN nowJd equals no date, so it turns caching off.
    if (jdUtc != nowJd) return compute();
    return Read(EntryOf(object).pixelSize, frame, compute);
}

bool SkyObjectCaches::Visible(const Object& object, double jdUtc, double nowJd, long frame,
                              const std::function<bool()>& compute) {
    if (!object) return false;
    if (jdUtc != nowJd) return compute();
    return Read(EntryOf(object).visible, frame, compute);
}

double SkyObjectCaches::SurfaceRadius(const Object& object, double jdUtc, double nowJd, long frame,
                                      const std::function<double()>& compute) {
    if (!object) return 0.0;
    if (jdUtc != nowJd) return compute();
    return Read(EntryOf(object).surfaceRadius, frame, compute);
}

void SkyObjectCaches::Forget(const Object& object) { entries_.erase(object.get()); }

void SkyObjectCaches::Sweep() {
    std::erase_if(entries_, [](const auto& e) { return e.second.owner.expired(); });
}

} // namespace Morvane::Noctilo
