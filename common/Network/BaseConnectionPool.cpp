#include "common/Network/BaseConnectionPool.h"

#include <memory>

#include "common/Network/LogRedaction.h"
#include "platform/Core/Debug.h"
#include "platform/Http/Http.h"

namespace Morvane::Network {

namespace {

void Report(const BaseConnectionPool::CompleteDelegate& completion, BaseConnectionPool::RequestStatus status,
            const BaseConnectionPool::Answer& answer = std::nullopt) {
    if (completion) completion(status, answer);
}

} // namespace

Engine::Routine BaseConnectionPool::SendRequest(std::string url, std::string message, CompleteDelegate completion,
                                                ParseDelegate parser) {
    HeaderMap headers{{"Accept", "*/*"}, {"Content-Type", "application/octet-stream"}, {"Pragma", "no-cache"}};
    return SendRequest(std::move(url), std::move(headers), std::move(message), std::move(completion),
                       std::move(parser));
}

Engine::Routine BaseConnectionPool::SendRequest(std::string url, HeaderMap headers, std::string message,
                                                CompleteDelegate completion, ParseDelegate parser) {
    // The HTTP layer sets Content-Length from the body itself.
    return SendRequest(std::move(url), std::move(headers), std::vector<std::uint8_t>(message.begin(), message.end()),
                       std::move(completion), std::move(parser));
}

Engine::Routine BaseConnectionPool::SendRequest(std::string url, HeaderMap headers, std::vector<std::uint8_t> body,
                                                CompleteDelegate completion, ParseDelegate parser) {
    Report(completion, RequestStatus::Sended);
    auto request =
        std::make_shared<Engine::HttpRequest>(url, body.empty() ? Engine::HttpMethod::Get : Engine::HttpMethod::Post);
    for (auto& [name, value] : headers) {
        if (!request->SetRequestHeader(name, value))
            Engine::Debug::Log("SendRequest error: header refused: " + name + ": " + LogRedaction::MaskedBytes(value));
    }
    if (!body.empty()) request->SetBody(std::string(body.begin(), body.end()));
    std::shared_ptr<Engine::HttpOperation> op = Engine::Http::Send(request);
    co_await std::static_pointer_cast<Engine::AsyncOperation>(op);
    const auto& response = op->response();
    if (response.Failed()) {
        Engine::Debug::Log("SendRequest error: " + response.error);
        Report(completion, RequestStatus::Failed, std::map<std::string, std::string>{{"error", response.error}});
        co_return;
    }
    Report(completion, RequestStatus::Received);
    if (parser) parser(response.body, completion);
}

} // namespace Morvane::Network
