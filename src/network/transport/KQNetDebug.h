// The hooks through which the transport reports; it keeps no log of its own.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string_view>

namespace KQNetwork {

// Bound before any link opens, then called from any thread. A hook that is not bound swallows its lines.
struct KQNetDebug {
    using OnComLogPrint = std::function<void(std::string_view log, std::string_view flag)>;

    [[clang::no_destroy]] static inline OnComLogPrint BindInfoFunc;
    [[clang::no_destroy]] static inline OnComLogPrint BindLogFunc;
    [[clang::no_destroy]] static inline OnComLogPrint BindWarningFunc;
    [[clang::no_destroy]] static inline OnComLogPrint BindErrorFunc;
    [[clang::no_destroy]] static inline std::function<void(const std::exception&)> OnExceptionErr;
    static inline std::atomic<bool> IsOpenSocketDebug = false;

    static void Info(std::string_view str, std::string_view flag) {
        if (BindInfoFunc) BindInfoFunc(str, flag);
    }
    static void Log(std::string_view str, std::string_view flag) {
        if (BindLogFunc) BindLogFunc(str, flag);
    }
    static void Error(std::string_view str, std::string_view flag) {
        if (BindErrorFunc) BindErrorFunc(str, flag);
    }
    static void OnException(const std::exception& e) {
        if (OnExceptionErr) OnExceptionErr(e);
    }
};

}  // namespace KQNetwork
