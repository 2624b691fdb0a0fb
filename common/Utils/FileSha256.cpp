/*
 * Feeds a file through OpenSSL's EVP digest in 64 KiB pieces and passes the raw digest on to be
 * written as text; a failed open, read or digest step gives an empty optional, never a partial
 * digest.
 */
#include "common/Utils/FileSha256.h"

#include "common/Localization/StringExtensions.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

namespace Morvane {

std::optional<std::string> FileSha256::Hex(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the fail bit, yet its bytes still belong
        // to the digest, so gcount decides how much is hashed. An empty file skips the update and
        // gets the digest of zero bytes.
        const auto n = in.gcount();
        if (n > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(n)) != 1)
            return std::nullopt;
    }
    // Reaching the end sets only eof and fail; bad means a real read error, after which the digest
    // would cover just part of the file.
    if (in.bad()) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::nullopt;
    return StringExtensions::Hex(digest, length);
}

} // namespace Morvane
