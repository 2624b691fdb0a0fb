#pragma once
#include <functional>
#include <memory>
#include <unordered_map>

namespace Morvane::Noctilo {

// The sky camera's per-object frame caches of pixel size, visibility and surface
// radius: for the clock's current date each is computed at most once per object
// and frame; any other date computes every time. An entry lives only as long as
// its object: a replaced or destroyed object's entry is dropped (and never
// answers for a new object that happens to reuse its address). Main thread only.
class SkyObjectCaches {
public:
    using Object = std::shared_ptr<const void>;

    float PixelSize(const Object& object, double jdUtc, double nowJd, long frame,
                    const std::function<float()>& compute);
    bool Visible(const Object& object, double jdUtc, double nowJd, long frame, const std::function<bool()>& compute);
    double SurfaceRadius(const Object& object, double jdUtc, double nowJd, long frame,
                         const std::function<double()>& compute);

    // Drops the entry of an object the object set has replaced.
    void Forget(const Object& object);
    // Drops the entries of objects nobody holds any more.
    void Sweep();
    size_t size() const { return entries_.size(); }

private:
    template <class T>
    struct Slot {
        long frame = -1;
        T value{};
    };
    struct Entry {
        std::weak_ptr<const void> owner;
        Slot<float> pixelSize;
        Slot<bool> visible;
        Slot<double> surfaceRadius;
    };
    Entry& EntryOf(const Object& object);
    template <class T>
    static T Read(Slot<T>& slot, long frame, const std::function<T()>& compute);

    std::unordered_map<const void*, Entry> entries_;
};

} // namespace Morvane::Noctilo
