// The DDS and PVR readers over whatever bytes a texture file holds: the first
// byte picks the reader and the wanted size, the rest is the file.
#include "FuzzSupport.h"

#include "common/TextureLoading/DDSImage.h"
#include "common/TextureLoading/PVRImage.h"

#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    if (size < 1) return 0;
    const uint8_t pick = data[0];
    std::unique_ptr<Morvane::RawReader> reader;
    if (pick & 1) reader = std::make_unique<Morvane::PVRImage>();
    else reader = std::make_unique<Morvane::DDSImage>();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!reader->Parse(in)) return 0;
    const std::int32_t wanted = 1 << ((pick >> 1) % 14);
    if (reader->ReadDataLevel(in, wanted)) {
        // A level is never larger than the file it came from.
        if (reader->ImageData().size() > size) __builtin_trap();
    }
    return 0;
}
