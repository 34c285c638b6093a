/*
 * Runs a small HTTP server on the loopback address and sends it requests through Fetch, which
 * gives the response at once, and HttpTransfer, which is watched over frames or awaited in a
 * routine. The server's half-sent page holds a transfer open until Release is called, so the tests
 * can look at it in mid-flight. PendingWork tells whether a transfer is still under way.
 */
#include "platform/device/Http.h"

#include <httplib.h>

#include "tests/support/Eventually.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using httplib::Request;
using httplib::Response;

namespace {

class Http : public StageTest {
protected:
    Http() {
        mServer.Get("/page", [](const Request&, Response& response) { response.body = "你好"; });
        mServer.Get("/moved", [](const Request& request, Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        mServer.Post("/echo", [](const Request& request, Response& response) {
            const auto file = request.get_file_value("file");
            response.body = request.get_param_value("a&b") + file.filename + file.content;
        });
        // Sends half of its body, and breaks off once it is released.
        mServer.Get("/half", [this](const Request&, Response& response) {
            // Announces 8 bytes and sends 4, which is where the progress of 0.5 comes from.
            response.set_content_provider(8, "text/plain", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("half", 4);
                mReleased.wait(false);
                return false;
            });
        });
        // The system picks a free port. Binding before the thread starts makes the address known
        // here.
        mRoot = fmt::format("http://127.0.0.1:{}", mServer.bind_to_any_port("127.0.0.1"));
        mThread = std::jthread([this] { mServer.listen_after_bind(); });
        EXPECT_TRUE(Eventually([this] { return mServer.is_running(); }));
    }
    ~Http() override {
        // A handler still waiting for the flag would keep the server from finishing, so it is let
        // go before the stop.
        Release();
        mServer.stop();
    }

    void Release() {
        mReleased = true;
        mReleased.notify_all();
    }

    std::atomic<bool> mReleased = false;
    httplib::Server mServer;
    std::string mRoot;
    // Declared last and so destroyed first: its join ends before the server that it runs goes
    // away.
    std::jthread mThread;
};

TEST_F(Http, TellsSuccessFromHttpErrorsFromNetworkErrors) {
    EXPECT_EQ(Fetch({.Url = mRoot + "/moved?to=/page"}).Text(), "你好");
    const HttpResponse missing = Fetch({.Url = mRoot + "/missing"});
    EXPECT_TRUE(missing.IsHttpError());
    EXPECT_EQ(missing.Status, 404);

    // None of these may pass for an HTTP error or leave a partial body. A file can be read but not
    // posted to, a redirect must not lead from the web to a local file, and the half page runs
    // into its timeout after 4 bytes.
    const std::vector<HttpRequest> failing{
        {.Url = ""},
        {.Url = "http://127.0.0.1:1/"},
        {.Url = "file:///no/such/file"},
        {.Url = "file:///etc/passwd", .Form = HttpForm()},
        {.Url = mRoot + "/moved?to=file:///etc/passwd"},
        {.Url = mRoot + "/half", .TimeoutSeconds = 0.2f},
    };
    for (const HttpRequest& request : failing) {
        const HttpResponse response = Fetch(request);
        EXPECT_TRUE(response.IsNetworkError() && !response.Succeeded() && response.Body.empty()) << request.Url;
    }
}

TEST_F(Http, PostsFormsAndFiles) {
    // The field's name and value hold the characters that separate form fields, so they come back
    // whole only if they were escaped.
    EXPECT_EQ(Fetch({.Url = mRoot + "/echo", .Form = HttpForm{{"x", ""}, {"a&b", "1=2 & 三"}}}).Text(), "1=2 & 三");
    EXPECT_EQ(Fetch({.Url = mRoot + "/echo", .Uploads = {{"file", "a.log", ToBytes(":line")}}}).Text(), "a.log:line");
}

TEST_F(Http, ATransferShowsProgressAndFailsWhenCutShort) {
    const HttpTransfer transfer({.Url = mRoot + "/half"});
    EXPECT_TRUE(Eventually([&] { return transfer.Progress() == 0.5f; }));
    RunFrames();
    EXPECT_FALSE(transfer.IsDone());
    EXPECT_TRUE(PendingWork::Any());

    Release();
    ASSERT_TRUE(Eventually([&] { return transfer.IsDone(); }));
    EXPECT_TRUE(transfer.Response().IsNetworkError());
}

// The address is taken by value because the coroutine outlives the call, and a reference to a
// temporary string would dangle.
Routine Download(std::string url, std::shared_ptr<std::string> text) {
    const HttpTransfer transfer({.Url = url, .TimeoutSeconds = 1800});
    co_await transfer;
    *text = transfer.Response().Text();
}

TEST_F(Http, StoppingTheRoutineAbandonsItsTransfer) {
    // The null text is never written to, as the page stays half sent and the routine is stopped
    // while it waits.
    const RoutineHandle download = StartRoutine(Download(mRoot + "/half", nullptr));
    RunFrames(3);
    download.Stop();
    RunFrames();
    EXPECT_FALSE(PendingWork::Any());
}

TEST_F(Http, EvenAFileNeverArrivesInTheFrameThatAskedForIt) {
    const TempFolder folder;
    const Path file = folder / "100% 文件.txt";
    ASSERT_TRUE(WriteTextFile(file, "content"));

    // A plain path works as an address too. The blank, the percent sign and the Chinese name must
    // not be decoded or escaped on the way.
    const HttpTransfer transfer({.Url = file});
    const auto text = std::make_shared<std::string>();
    StartRoutine(Download("file://" + file.string(), text));
    ASSERT_TRUE(Eventually([] { return !PendingWork::Any(); }));
    // The reading is over, but no frame has run since the request, so the result is not shown yet.
    EXPECT_FALSE(transfer.IsDone());

    RunFrames();
    EXPECT_EQ(transfer.Response().Text(), "content");
    EXPECT_EQ(*text, "content");
}

}  // namespace
