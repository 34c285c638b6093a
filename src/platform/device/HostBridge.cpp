/*
 * Carries calls both ways. Call runs an offered method at once on the caller's thread, while Post
 * only queues a message under the lock, and the stage's input phase delivers it. The table of
 * methods has no lock of its own.
 */
#include "platform/device/HostBridge.h"

#include <mutex>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"

namespace platform::HostBridge {
namespace {

struct Message {
    std::string Object;
    std::string Handler;
    std::string Argument;
};

std::mutex gLock;
std::vector<Message> gMessages;

// Built on first use, so that static initializers in other files can already offer methods.
StringMap<Method>& Methods() {
    static StringMap<Method> methods;
    return methods;
}

// The handlers are gathered before the first one runs, so one that changes the object's components
// does not disturb the loop over them.
void Deliver(const Message& message) {
    std::vector<Handler<const EventValue&>> handlers;
    if (const auto object = Stage::Root().FindDescendant(message.Object)) {
        for (const auto& component : object->OwnedComponents()) {
            if (auto handler = Fields::HandlerOf(*component, message.Handler)) handlers.push_back(std::move(handler));
        }
    }
    if (handlers.empty()) LogWarning("Nothing takes the host's message {} for {}", message.Handler, message.Object);
    for (const auto& handler : handlers) handler(message.Argument);
}

void DeliverAll() {
    std::unique_lock lock(gLock);
    // The queue is emptied in one move and unlocked before delivery, so a handler may call Post
    // without a deadlock; its message waits for the next round.
    const std::vector<Message> messages = std::exchange(gMessages, {});
    lock.unlock();
    for (const Message& message : messages) Guarded([&] { Deliver(message); });
}

[[maybe_unused]] const bool kListening = (Stage::At(Stage::Phase::Input).Add([] { DeliverAll(); }), true);

}  // namespace

void Offer(std::string name, Method method) { Methods()[std::move(name)] = std::move(method); }

std::string Call(std::string_view name, const Arguments& arguments) {
    const auto method = Methods().find(name);
    if (method == Methods().end()) throw std::runtime_error(fmt::format("the host has no method {}", name));
    return method->second(arguments);
}

void Post(std::string object, std::string handler, std::string argument) {
    const std::scoped_lock lock(gLock);
    gMessages.push_back({std::move(object), std::move(handler), std::move(argument)});
}

}  // namespace platform::HostBridge
