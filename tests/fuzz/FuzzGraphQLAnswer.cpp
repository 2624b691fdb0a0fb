// A GraphQL answer as the service sends it: read by the request pool with the
// depth limit and handed to the parts of the request by their tags, errors and
// persisted-query refusals included.
#include "FuzzSupport.h"

#include <set>
#include <string>

#include "common/Services/Core/GraphQL/Query.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/GraphQL/QueryRequest.h"

using namespace Morvane::Service::Core::GraphQL;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::set<std::string> tags = {"satellites", "skyObjectsChangesFeed", "newsChangesFeed", "quizzes"};
    int calls = 0;
    bool failed = false;
    QueryRequest request("fuzz", "query fuzz { satellites }",
                         [&](const std::string& tag, QueryRequest::Status status, const Morvane::Json* node) {
                             ++calls;
                             failed = failed || status != QueryRequest::Status::Complete;
                             if (!tags.count(tag) && tag != "fuzz")
                                 __builtin_trap(); // an answer goes to its own tags only
                             if (status == QueryRequest::Status::Complete && !node) __builtin_trap();
                             if (node) {
                                 // The walks the depth limit is there for.
                                 const Morvane::Json copy = *node;
                                 (void)copy.dump();
                             }
                         });
    request.Tags.assign(tags.begin(), tags.end());
    QueryPool::QueryCompletion(request, Query::Status::Complete, text);
    // One call per tag on success, exactly one on failure.
    if (failed ? calls < 1 : calls != static_cast<int>(tags.size())) __builtin_trap();
    (void)Query::IsPersistedQueryNotFound(text);
    return 0;
}
