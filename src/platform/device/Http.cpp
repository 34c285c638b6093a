/*
 * Reads local files directly and sends other requests through libcurl, with a Connection for each.
 * Perform chooses between the two; Fetch runs it on the caller's thread, HttpTransfer in a
 * background task that can be stopped and watched. A Connection is set up wholly in its
 * constructor, Run drives it until it ends or is stopped, and Outcome turns curl's verdict into a
 * response.
 */
#include "platform/device/Http.h"

#include <memory>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/base/Files.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace platform {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr int kStatusOk = 200;
constexpr long kMaxRedirects = 8;
constexpr int kPollMilliseconds = 100;

HttpResponse Failure(std::string error) { return {.Error = std::move(error)}; }

HttpResponse ReadLocal(const Path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) return Failure("Cannot read " + file.string());
    return {.Status = kStatusOk, .Body = std::move(*bytes)};
}

std::string Escape(const std::string& text) {
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped.get();
}

// The pairs a, "1" and b, "x y" become "a=1&b=x%20y", in the order given.
std::string EncodeForm(const HttpForm& form) {
    std::string body;
    for (const auto& [name, value] : form)
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", Escape(name), Escape(value));
    return body;
}

// Curl keeps this object's address for Receive, so the object has to stay where it was built.
class Connection {
public:
    explicit Connection(const HttpRequest& request) {
        // Only spaces are escaped here; other special characters must come encoded already. Curl
        // copies the string, so a temporary will do.
        Set(CURLOPT_URL, ReplaceAll(request.Url, " ", "%20").c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps curl from using signals for its timeouts, which would not suit a program with
        // several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        // Rounded up because curl takes 0 as no limit: 0.0004 seconds becomes 1 ms.
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(CeilToInt(request.TimeoutSeconds * 1000)));
        Set(CURLOPT_WRITEFUNCTION, &Connection::Receive);
        Set(CURLOPT_WRITEDATA, this);
        // The user's proxy cannot reach the local server.
        if (Contains(request.Url, "://127.0.0.1") || Contains(request.Url, "://localhost")) Set(CURLOPT_NOPROXY, "*");

        if (!request.Uploads.empty()) {
            SetParts(request);
        } else if (request.Form) {
            // This option copies the body, which is a temporary here; CURLOPT_POSTFIELDS would
            // keep only the pointer. An empty form still makes a POST, with an empty body.
            Set(CURLOPT_COPYPOSTFIELDS, EncodeForm(*request.Form).c_str());
        }
        curl_multi_add_handle(mMulti.get(), mEasy.get());
    }
    // The easy handle must leave the multi handle before the members clean up both.
    ~Connection() { curl_multi_remove_handle(mMulti.get(), mEasy.get()); }

    HttpResponse Run(const std::stop_token& stop, std::atomic<float>& progress) {
        // Ends the poll below at once when a stop is requested, instead of after up to 100 ms.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(mMulti.get()); });
        int running = 0;
        while (curl_multi_perform(mMulti.get(), &running) == CURLM_OK && running > 0 && !stop.stop_requested()) {
            curl_off_t length = 0;
            curl_easy_getinfo(mEasy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            // The length is -1 while unknown, and progress then stays as it was. With 250 of 1000
            // bytes it is 0.25.
            if (length > 0) progress = static_cast<float>(mBody.size()) / length;
            curl_multi_poll(mMulti.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        return Outcome();
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(mEasy.get(), option, value);
    }

    void SetParts(const HttpRequest& request) {
        const auto add = [this](const std::string& name, std::string_view content) {
            curl_mimepart* part = curl_mime_addpart(mParts.get());
            curl_mime_name(part, name.c_str());
            // An empty view may hold a null pointer, which curl would take as a request to clear
            // the part's data.
            curl_mime_data(part, content.empty() ? "" : content.data(), content.size());
            return part;
        };
        for (const auto& [name, value] : request.Form.value_or(HttpForm())) add(name, value);
        for (const HttpUpload& upload : request.Uploads) {
            curl_mime_filename(add(upload.Field, AsText(upload.Content)), upload.FileName.c_str());
        }
        Set(CURLOPT_MIMEPOST, mParts.get());
    }

    // Curl passes 1 as the unnamed size. Returning anything but the number of bytes received would
    // make it abort the transfer.
    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* connection) {
        static_cast<Connection*>(connection)->mBody.append(data, size);
        return size;
    }

    HttpResponse Outcome() const {
        int queued = 0;
        const CURLMsg* end = curl_multi_info_read(mMulti.get(), &queued);
        // There is no message when Run left its loop early, as after a stop.
        if (!end) return Failure("The transfer was abandoned");
        if (end->data.result != CURLE_OK) return Failure(curl_easy_strerror(end->data.result));

        long status = 0;
        curl_easy_getinfo(mEasy.get(), CURLINFO_RESPONSE_CODE, &status);
        // Status 204 gives no error; 404 gives "HTTP 404" and still keeps the body.
        return {static_cast<int>(status), ToBytes(mBody), status / 100 == 2 ? "" : fmt::format("HTTP {}", status)};
    }

    // Destroyed from the last to the first: the parts, then the easy handle they belong to, then
    // the multi handle.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> mMulti{curl_multi_init(), curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> mEasy{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mParts{curl_mime_init(mEasy.get()), curl_mime_free};
    std::string mBody;
};

HttpResponse Perform(const HttpRequest& request, const std::stop_token& stop, std::atomic<float>& progress) {
    const std::string& url = request.Url;
    const bool isGet = !request.Form && request.Uploads.empty();
    if (isGet && url.starts_with(kFileScheme)) return ReadLocal(url.substr(kFileScheme.size()));
    if (isGet && url.starts_with('/')) return ReadLocal(url);

    // A static is initialized once even when several threads arrive together, and later requests
    // reuse the result.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) return Failure(curl_easy_strerror(started));
    return Connection(request).Run(stop, progress);
}

}  // namespace

HttpResponse Fetch(const HttpRequest& request) {
    std::atomic<float> progress;
    return Perform(request, {}, progress);
}

// The task writes mProgress, which is declared before it and so outlives it.
HttpTransfer::HttpTransfer(HttpRequest request)
    : mTask([this, request = std::move(request)](const std::stop_token& stop) {
          return Perform(request, stop, mProgress);
      }) {}

}  // namespace platform
