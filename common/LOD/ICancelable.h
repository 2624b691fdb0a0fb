#pragma once

namespace Morvane {

// Something a caller may stop waiting for.
class ICancelable {
public:
    virtual ~ICancelable() = default;
    virtual bool IsCanceled() const = 0;
    virtual void Cancel() = 0;
};

} // namespace Morvane
