// Templates, scenes, materials and configurations: the JSON reader and the
// Jupiter spot configuration that is read through it.
#include "FuzzSupport.h"

#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"
#include "platform/Core/JsonReader.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto tree = Engine::JsonReader::Parse(text, "input")) {
        // The recursive walks the limit exists for.
        nlohmann::json copy = *tree;
        (void)copy.dump();
    }
    if (auto ordered = Engine::JsonReader::Parse<nlohmann::ordered_json>(text, "input")) (void)ordered->dump(2);
    using Morvane::Astronomy::Planets::Celestia::JupiterRotationModel;
    JupiterRotationModel model(0.4135380208333333, 305.38, 2451545, 2.22, 337.8);
    model.InitConfig(text);
    if (!std::isfinite(model.ComputeSpin(2460000.5).w)) __builtin_trap(); // the ranges keep the spin finite
    return 0;
}
