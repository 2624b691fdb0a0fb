// The strings-file format of the translation tables.
#include "FuzzSupport.h"

#include "common/Localization/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    // StringListFormatException is the one accepted way to reject an input; any other exception
    // leaves the function and ends the run.
    try {
        Morvane::StringList list = Morvane::StringList::Read(std::string(reinterpret_cast<const char*>(data), size));
        (void)list.Count();
    } catch (const Morvane::StringListFormatException&) {
    }
    return 0;
}
