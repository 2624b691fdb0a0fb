#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine::Sdk {

// The push messaging service. A desktop has none, so nothing ever arrives
// here; tests hand in a token and messages, from any thread, as the SDK's
// own thread would. Topic calls are recorded. Any thread; handlers run on the
// thread that delivers.
class Push {
public:
    struct Message {
        std::string MessageId, MessageType, Error;
        std::map<std::string, std::string> Data;
        bool NotificationOpened = false;
    };

    static int AddTokenReceived(std::function<void(const std::string& token)> handler);
    static void RemoveTokenReceived(int id);
    static int AddMessageReceived(std::function<void(const Message& message)> handler);
    static void RemoveMessageReceived(int id);

    // Fire and forget, as on a device.
    static void SubscribeAsync(const std::string& topic);
    static void UnsubscribeAsync(const std::string& topic);
    // "subscribe All", "unsubscribe Android", ... in call order.
    static std::vector<std::string> TopicCalls();

    static void DeliverToken(const std::string& token);
    static void DeliverMessage(const Message& message);
    static void ResetForTests();
};

} // namespace Engine::Sdk
