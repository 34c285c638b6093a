// How background threads word what their work threw.
#pragma once

#include <exception>
#include <string>
#include <typeinfo>

namespace QZBase {

// "message:type" of the exception being handled.
inline std::string DescribeCurrentFailure() {
    try {
        throw;
    } catch (const std::exception& error) {
        return std::string(error.what()) + ":" + typeid(error).name();
    } catch (...) {
        return "unknown failure:";
    }
}

}  // namespace QZBase
