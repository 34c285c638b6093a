// GET and POST over HTTP, and reading files by URL.
//
//     HttpTransfer transfer({.Url = url, .TimeoutSeconds = 20});
//     co_await transfer;
//     if (transfer.Response().Succeeded()) Use(transfer.Response().Body);
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/BackgroundTask.h"
#include "platform/base/Bytes.h"

namespace platform {

using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpUpload {
    std::string Field;
    std::string FileName;
    Bytes Content;
};

struct HttpRequest {
    // "http://" or "https://"; for a GET also "file://" and a path as it stands, or an absolute path alone.
    std::string Url;
    float TimeoutSeconds = 100;       // real time, for the whole transfer
    std::optional<HttpForm> Form;     // makes it a POST; names and values are escaped here
    std::vector<HttpUpload> Uploads;  // make it a multipart POST, with the form's fields as further parts
};

struct HttpResponse {
    int Status = 0;     // 0 without a whole answer; 200 for a file that was read
    Bytes Body;         // empty without a whole answer
    std::string Error;  // empty exactly when it succeeded

    bool Succeeded() const { return Error.empty(); }
    bool IsNetworkError() const { return Status == 0; }
    // The server answered, but with a status outside 200 to 299.
    bool IsHttpError() const { return !Succeeded() && !IsNetworkError(); }
    std::string Text() const { return std::string(AsText(Body)); }
};

// Blocks until the transfer has ended. Any thread may call it.
HttpResponse Fetch(const HttpRequest& request);

// The same in the background, for a routine to await. Destroying it abandons the transfer.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);

    bool IsDone() const { return mTask.IsDone(); }
    // How much of the body has arrived, from 0 to 1.
    float Progress() const { return IsDone() ? 1 : mProgress.load(); }
    // Only once it is done.
    const HttpResponse& Response() const { return mTask.Result(); }

private:
    std::atomic<float> mProgress = 0;
    BackgroundTask<HttpResponse> mTask;
};

}  // namespace platform
