/*
 * Keeps push handlers and a record of topic calls in one process-wide state under one mutex.
 * Delivery copies the handlers under that lock and calls the copies after releasing it, so a
 * handler may itself add or remove handlers without deadlocking.
 */
#include "platform/Sdk/Push.h"

#include <mutex>

namespace Engine::Sdk {
namespace {

struct State {
    std::mutex mutex;
    int next = 0;
    std::map<int, std::function<void(const std::string&)>> tokens;
    std::map<int, std::function<void(const Push::Message&)>> messages;
    std::vector<std::string> topicCalls;
};

State& S() {
    static State s;
    return s;
}

// Copies come out in ascending id order, which is the order of adding. The map is passed by
// reference and read only once the lock is held.
template <class Map>
std::vector<typename Map::mapped_type> Snapshot(const Map& handlers) {
    std::lock_guard lock(S().mutex);
    std::vector<typename Map::mapped_type> out;
    for (auto& [id, h] : handlers) out.push_back(h);
    return out;
}

} // namespace

int Push::AddTokenReceived(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(S().mutex);
    // Token and message handlers draw on the same counter, so an id is used in just one of the two
    // maps.
    S().tokens[++S().next] = std::move(handler);
    return S().next;
}

void Push::RemoveTokenReceived(int id) {
    std::lock_guard lock(S().mutex);
    S().tokens.erase(id);
}

int Push::AddMessageReceived(std::function<void(const Message&)> handler) {
    std::lock_guard lock(S().mutex);
    S().messages[++S().next] = std::move(handler);
    return S().next;
}

void Push::RemoveMessageReceived(int id) {
    std::lock_guard lock(S().mutex);
    S().messages.erase(id);
}

void Push::SubscribeAsync(const std::string& topic) {
    std::lock_guard lock(S().mutex);
    S().topicCalls.push_back("subscribe " + topic);
}

void Push::UnsubscribeAsync(const std::string& topic) {
    std::lock_guard lock(S().mutex);
    S().topicCalls.push_back("unsubscribe " + topic);
}

std::vector<std::string> Push::TopicCalls() {
    std::lock_guard lock(S().mutex);
    return S().topicCalls;
}

// A handler removed while this loop runs is still called if the copy holds it.
void Push::DeliverToken(const std::string& token) {
    for (auto& h : Snapshot(S().tokens)) h(token);
}

void Push::DeliverMessage(const Message& message) {
    for (auto& h : Snapshot(S().messages)) h(message);
}

// The id counter runs on, so an id from before the reset cannot remove a later handler.
void Push::ResetForTests() {
    std::lock_guard lock(S().mutex);
    S().tokens.clear();
    S().messages.clear();
    S().topicCalls.clear();
}

} // namespace Engine::Sdk
