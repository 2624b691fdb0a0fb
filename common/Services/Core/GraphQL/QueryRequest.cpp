/*
 * Describes one GraphQL request and splits its answer into calls of its completion. On success
 * Parse makes one call for each tag with the data member of that name; on failure it makes a
 * single call for the whole request. IsMutationDocument reads the document text to find the kind
 * of operation, which Query::Post uses to choose between GET and POST.
 */
#include "common/Services/Core/GraphQL/QueryRequest.h"

#include <cctype>

#include "platform/Core/Debug.h"

namespace Morvane::Service::Core::GraphQL {

// Replaces the value in place, so the order is kept and a name set only through here appears once.
// Names are compared exactly, so two spellings that differ in case become two entries.
void SetHeader(HeaderMap& headers, const std::string& name, const std::string& value) {
    for (auto& h : headers) {
        if (h.first == name) {
            h.second = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

// With a null completion Parse returns at once, so the outcome goes unreported.
QueryRequest::QueryRequest(std::string queryName, std::string scheme)
    : QueryRequest(std::move(queryName), RequestType::Main, std::move(scheme), std::nullopt, nullptr) {}

QueryRequest::QueryRequest(std::string queryName, std::string scheme, ParseQueryDelegate completion)
    : QueryRequest(std::move(queryName), RequestType::Main, std::move(scheme), std::nullopt, std::move(completion)) {}

QueryRequest::QueryRequest(std::string queryName, RequestType type, std::string scheme, ParseQueryDelegate completion)
    : QueryRequest(std::move(queryName), type, std::move(scheme), std::nullopt, std::move(completion)) {}

QueryRequest::QueryRequest(std::string queryName, RequestType type, std::string scheme,
                           std::optional<HeaderMap> customHeader, ParseQueryDelegate completion)
    : QueryName(std::move(queryName)), Scheme(std::move(scheme)), Header(std::move(customHeader)),
      Completion(std::move(completion)), type_(type) {
    // Reads the member, since the parameter of similar name has been moved from. With this default
    // the answer is looked up in data under the query's name; a document with other root fields
    // needs other tags.
    Tags = {QueryName};
}

bool QueryRequest::IsMutation() const { return IsMutationDocument(Scheme); }

// For "query A { x } mutation B { y }" the first closing brace marks a new definition, so mutation
// is its first word and the result is true. For "query mutation { x }" the word query has already
// cleared the mark, and the result is false.
bool QueryRequest::IsMutationDocument(std::string_view d) {
    // Walks the top-level definitions, skipping strings, comments and
    // selection sets; the first word of any definition names its kind.
    int braces = 0, parens = 0;
    bool atDefinitionStart = true;
    for (std::size_t i = 0; i < d.size();) {
        char c = d[i];
        if (c == '#') {
            while (i < d.size() && d[i] != '\n' && d[i] != '\r') ++i;
        } else if (c == '"') {
            // Three quotes open a block string, which may span lines and ends only at three more.
            bool block = d.substr(i, 3) == "\"\"\"";
            i += block ? 3 : 1;
            while (i < d.size()) {
                if (block && d.substr(i, 3) == "\"\"\"") {
                    i += 3;
                    break;
                }
                // Skips the escaped character too, so \" does not end the string. The index may
                // pass the end here, which the loop conditions allow for.
                if (!block && d[i] == '\\') {
                    i += 2;
                    continue;
                }
                // A line break also ends a plain string, so an unclosed quote cannot hide the
                // definitions after it.
                if (!block && (d[i] == '"' || d[i] == '\n')) {
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == '{') {
            if (braces == 0 && parens == 0) atDefinitionStart = false;
            ++braces;
            ++i;
        } else if (c == '}') {
            // Braces may also close inside parentheses, as in the default value ($f: F = {a: 1}).
            // That ends no definition, so the mark returns only when no parenthesis is open. A
            // surplus brace resets the count to 0.
            if (--braces <= 0) {
                braces = 0;
                if (parens == 0) atDefinitionStart = true;
            }
            ++i;
        } else if (c == '(') {
            ++parens;
            ++i;
        } else if (c == ')') {
            // A stray closing parenthesis is ignored, since a negative count would keep later
            // definitions from being recognized.
            if (parens > 0) --parens;
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t start = i;
            while (i < d.size() && (std::isalnum(static_cast<unsigned char>(d[i])) || d[i] == '_')) ++i;
            // The word was read whole, so a longer one such as mutations does not match.
            if (braces == 0 && parens == 0 && atDefinitionStart) {
                if (d.substr(start, i - start) == "mutation") return true;
                atDefinitionStart = false;
            }
        } else {
            ++i;
        }
    }
    return false;
}

// A connection or parse failure concerns the whole answer, so it is reported once, under the
// query's name, however many tags there are.
void QueryRequest::Parse(Status status, const Json* node) const {
    if (!Completion) return;
    switch (status) {
    case Status::DataError: ParseErrors(node); return;
    case Status::ConnectionError:
    case Status::ParseDataError: Completion(QueryName, status, node); return;
    case Status::Complete: break;
    }
    for (auto& tag : Tags) {
        // A missing or null member fails its own tag only. With tags app and apps and the data
        // {"app":{},"apps":null}, app gets Complete with its member, then apps gets DataError with
        // null.
        const Json* member = nullptr;
        if (node && node->is_object()) {
            auto it = node->find(tag);
            if (it != node->end() && !it->is_null()) member = &*it;
        }
        Completion(tag, member ? Status::Complete : Status::DataError, member);
    }
}

// Looks for the first error whose path contains a tag and makes one call for it. With the tag
// apps, the path ["apps",0,"icon"] matches at its first step, and the completion gets apps with
// that error object. Without a match it gets the query's name and null.
void QueryRequest::ParseErrors(const Json* node) const {
    if (!Completion) return;
    const Json* match = nullptr;
    std::string matchTag;
    try {
        const Json* errors = nullptr;
        if (node && node->is_object()) {
            auto it = node->find("errors");
            if (it != node->end()) errors = &*it;
        }
        if (errors && errors->is_array()) {
            for (auto& error : *errors) {
                if (!error.is_object()) continue;
                auto path = error.find("path");
                if (path == error.end() || !path->is_array()) continue;
                for (auto& step : *path) {
                    // Paths mix field names with list indexes; the indexes are numbers and cannot
                    // match a tag.
                    if (!step.is_string()) continue;
                    auto text = step.get<std::string>();
                    for (auto& tag : Tags) {
                        if (tag == text) {
                            match = &error;
                            matchTag = tag;
                            break;
                        }
                    }
                    if (match) break;
                }
                if (match) break;
            }
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("GraphQL.ParseErrors: ") + e.what());
        // Drops a half-finished match, so the general call below is made instead. That call stands
        // outside the try block, so the completion's own exceptions are not taken for bad data.
        match = nullptr;
    }
    if (match) Completion(matchTag, Status::DataError, match);
    else Completion(QueryName, Status::DataError, nullptr);
}

std::string StatusName(QueryRequest::Status status) {
    switch (status) {
    case QueryRequest::Status::ConnectionError: return "ConnectionError";
    case QueryRequest::Status::ParseDataError: return "ParseDataError";
    case QueryRequest::Status::DataError: return "DataError";
    // Leaves the switch for the final return, which also covers a value outside the enumeration.
    case QueryRequest::Status::Complete: break;
    }
    return "Complete";
}

} // namespace Morvane::Service::Core::GraphQL
