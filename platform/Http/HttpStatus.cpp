/*
 * Looks HTTP status codes up in one constant table and turns them into text. Each public function
 * goes through Find, directly or by way of another, and has its own answer for a code the table
 * lacks, so callers need not check first. ErrorText builds on ReasonPhrase and takes its empty
 * string as the sign of an unknown code. The table is never written, so lookups from several
 * threads need no lock.
 */
#include "platform/Http/HttpStatus.h"

#include <array>

namespace Engine {
namespace {

// One row. The pointers refer to string literals, which live as long as the program, so a row can
// be handed out without copying its text.
struct Entry {
    long code;
    const char* phrase;
    // Kept apart from phrase because the two do not always use the same words: 302 is "Found" in
    // one and "Redirect" in the other.
    const char* name;
};

// The array's length is deduced from the rows, so adding one needs no count. Keep each code
// unique, as a second row with the same code would never be found.
constexpr std::array kStatuses{
    Entry{100, "Continue", "Continue"},
    Entry{101, "Switching Protocols", "SwitchingProtocols"},
    Entry{102, "Processing", "Processing"},
    Entry{103, "Early Hints", "EarlyHints"},
    Entry{200, "OK", "OK"},
    Entry{201, "Created", "Created"},
    Entry{202, "Accepted", "Accepted"},
    Entry{203, "Non-Authoritative Information", "NonAuthoritativeInformation"},
    Entry{204, "No Content", "NoContent"},
    Entry{205, "Reset Content", "ResetContent"},
    Entry{206, "Partial Content", "PartialContent"},
    Entry{207, "Multi-Status", "MultiStatus"},
    Entry{208, "Already Reported", "AlreadyReported"},
    Entry{226, "IM Used", "IMUsed"},
    Entry{300, "Multiple Choices", "Ambiguous"},
    Entry{301, "Moved Permanently", "Moved"},
    Entry{302, "Found", "Redirect"},
    Entry{303, "See Other", "RedirectMethod"},
    Entry{304, "Not Modified", "NotModified"},
    Entry{305, "Use Proxy", "UseProxy"},
    Entry{306, "Switch Proxy", "Unused"},
    Entry{307, "Temporary Redirect", "TemporaryRedirect"},
    Entry{308, "Permanent Redirect", "PermanentRedirect"},
    Entry{400, "Bad Request", "BadRequest"},
    Entry{401, "Unauthorized", "Unauthorized"},
    Entry{402, "Payment Required", "PaymentRequired"},
    Entry{403, "Forbidden", "Forbidden"},
    Entry{404, "Not Found", "NotFound"},
    Entry{405, "Method Not Allowed", "MethodNotAllowed"},
    Entry{406, "Not Acceptable", "NotAcceptable"},
    Entry{407, "Proxy Authentication Required", "ProxyAuthenticationRequired"},
    Entry{408, "Request Timeout", "RequestTimeout"},
    Entry{409, "Conflict", "Conflict"},
    Entry{410, "Gone", "Gone"},
    Entry{411, "Length Required", "LengthRequired"},
    Entry{412, "Precondition Failed", "PreconditionFailed"},
    Entry{413, "Payload Too Large", "RequestEntityTooLarge"},
    Entry{414, "URI Too Long", "RequestUriTooLong"},
    Entry{415, "Unsupported Media Type", "UnsupportedMediaType"},
    Entry{416, "Range Not Satisfiable", "RequestedRangeNotSatisfiable"},
    Entry{417, "Expectation Failed", "ExpectationFailed"},
    Entry{421, "Misdirected Request", "MisdirectedRequest"},
    Entry{422, "Unprocessable Entity", "UnprocessableEntity"},
    Entry{423, "Locked", "Locked"},
    Entry{424, "Failed Dependency", "FailedDependency"},
    Entry{426, "Upgrade Required", "UpgradeRequired"},
    Entry{428, "Precondition Required", "PreconditionRequired"},
    Entry{429, "Too Many Requests", "TooManyRequests"},
    Entry{431, "Request Header Fields Too Large", "RequestHeaderFieldsTooLarge"},
    Entry{451, "Unavailable For Legal Reasons", "UnavailableForLegalReasons"},
    Entry{500, "Internal Server Error", "InternalServerError"},
    Entry{501, "Not Implemented", "NotImplemented"},
    Entry{502, "Bad Gateway", "BadGateway"},
    Entry{503, "Service Unavailable", "ServiceUnavailable"},
    Entry{504, "Gateway Timeout", "GatewayTimeout"},
    Entry{505, "HTTP Version Not Supported", "HttpVersionNotSupported"},
    Entry{506, "Variant Also Negotiates", "VariantAlsoNegotiates"},
    Entry{507, "Insufficient Storage", "InsufficientStorage"},
    Entry{508, "Loop Detected", "LoopDetected"},
    Entry{510, "Not Extended", "NotExtended"},
    Entry{511, "Network Authentication Required", "NetworkAuthenticationRequired"},
};

// Scans from the front and returns a pointer into the table, or null for a code such as 299, which
// the caller must test before use.
const Entry* Find(long code) {
    for (auto& e : kStatuses) {
        if (e.code == code) return &e;
    }
    return nullptr;
}

} // namespace

std::string HttpStatus::ReasonPhrase(long code) {
    auto* e = Find(code);
    return e ? e->phrase : "";
}

std::string HttpStatus::Name(long code) {
    auto* e = Find(code);
    // The fallback is a std::string, so the conditional converts the table's char pointer to one
    // as well; 299 gives "299".
    return e ? e->name : std::to_string(code);
}

std::string HttpStatus::ErrorText(long code) {
    auto phrase = ReasonPhrase(code);
    // 404 gives "404 Not Found", while 299 has an empty phrase and gives "299" without a trailing
    // space.
    return phrase.empty() ? std::to_string(code) : std::to_string(code) + " " + phrase;
}

} // namespace Engine
