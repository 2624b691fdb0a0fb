// The settings store's open path over whatever bytes the settings file holds.
#include "FuzzSupport.h"

#include "platform/Storage/KeyValueStore.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    namespace fs = std::filesystem;
    static const fs::path scratch = NoctiloFuzz::ScratchRoot() / ("noctilo-fuzz-settings-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    const std::string file = (scratch / "settings.sqlite").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        Engine::KeyValueStore store(file);
        (void)store.GetInt("launches");
        (void)store.GetString("language");
        store.SetInt("launches", store.GetInt("launches") + 1);
        store.SetString("language", "fr");
        (void)store.Save();
    }
    {
        // Whatever the first open made of the file, the second reads back what it wrote.
        Engine::KeyValueStore again(file);
        if (fs::exists(file) && again.GetString("language") != "fr") __builtin_trap();
    }
    fs::remove_all(scratch, ec);
    return 0;
}
