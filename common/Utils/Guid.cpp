/*
 * Fills 16 bytes with random data, stamps the version and variant bits over them and prints them
 * as hyphenated hexadecimal.
 */
#include "common/Utils/Guid.h"

#include <sys/random.h>

#include <cstdio>
#include <random>

namespace Morvane {

std::string Guid::NewGuid() {
    unsigned char b[16];
    std::size_t got = 0;
    // getrandom may deliver fewer bytes than asked, so the loop continues after those already
    // filled.
    while (got < sizeof b) {
        ssize_t n = getrandom(b + got, sizeof b - got, 0);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // After a failed call all 16 bytes are drawn again, including those already filled.
    if (got < sizeof b) {
        std::random_device rd;
        for (auto& c : b) c = static_cast<unsigned char>(rd());
    }
    // The high four bits become 4, the version: 0xa7 turns into 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    // The top two bits become 10, the variant: 0xff turns into 0xbf.
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    // 32 digits, 4 hyphens and the terminating zero.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

} // namespace Morvane
