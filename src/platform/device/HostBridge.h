// Calls by name between the game and whatever hosts it: on a phone the activity, on a desktop a stand-in.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::HostBridge {

using Arguments = std::vector<std::string>;
using Method = std::function<std::string(const Arguments&)>;

// The host's side; a later offer replaces an earlier one. Offer before other threads start calling.
void Offer(std::string name, Method method);
// Throws when the host offers no such method.
std::string Call(std::string_view name, const Arguments& arguments = {});

// The host's answer, from any thread. At the start of the next frame it reaches the declared handlers of that name
// on the scene object of that name; a message that nobody takes is logged, without its argument.
void Post(std::string object, std::string handler, std::string argument);

}  // namespace platform::HostBridge
