#pragma once
#include <string>

#include "tests/common/TempDir.h"

namespace NoctiloTest {

// The per-test folder, with paths inside it as text: folder / "a.zip".
class ScratchFolder : public TestSupport::TempDir {
public:
    std::string operator/(const std::string& name) const { return (Path() / name).string(); }
};

} // namespace NoctiloTest
