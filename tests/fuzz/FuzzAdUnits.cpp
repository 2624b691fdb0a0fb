// The house-ads answer's units and ads, read from server JSON.
#include "FuzzSupport.h"

#include "common/Services/AdCore/AdParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    const auto node = Morvane::Json::parse(data, data + size, nullptr, false);
    if (node.is_discarded()) return 0;
    const Morvane::Service::AdCore::AdParser parser;
    (void)parser.ParseAdUnits(&node);
    return 0;
}
