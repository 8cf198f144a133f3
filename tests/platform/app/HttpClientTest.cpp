/*
 * Runs HttpClient against a local server with canned answers and checks how each request ends: its
 * result kind, status, error text and body. Get returns a shared request at once, and the tests
 * poll Done before reading the outcome, as the transfer goes on in the meantime. Refused URLs are
 * the exception, being done on return. An answer must be registered with On before its URL is
 * requested.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestHttpServer.h"
#include "platform/app/HttpClient.h"
#include "support/TempFolder.h"

namespace ih {
namespace {

using namespace std::chrono_literals;
using Server = test::TestHttpServer;

// Polls as the main loop would; the deadline only keeps a broken client from hanging the suite.
bool WaitDone(const HttpRequest& request) {
  // The steady clock is unaffected by changes to the system time, so the 20 s limit holds.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!request.Done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
  // Asks once more instead of assuming success: after a missed deadline this is false and the
  // caller's ASSERT_TRUE fails.
  return request.Done();
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Declared before the client, so it is destroyed after it: requests still open at the end of a
  // test lose their client first, while the server is still there.
  Server server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, PendingRequestShowsNothingYet) {
  server_.On("/slow", Server::Silent());
  auto request = client_.Get(server_.Url("/slow"));
  EXPECT_FALSE(request->Done());
  EXPECT_EQ(request->Result(), HttpResult::Pending);
  EXPECT_EQ(request->Status(), 0);
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Body(), "");
}

TEST_F(HttpClientTest, AnswersArriveWithStatusAndBody) {
  server_.On("/AdsXML/config.xml", Server::Page("<root><IDs a=\"1\"/></root>"));
  server_.On("/moved", Server::Redirect("/AdsXML/config.xml"));
  server_.On("/broken", Server::Page("server trouble", 500));

  // All four are started before any is waited for, so they may overlap and must not mix up their
  // answers.
  auto ok = client_.Get(server_.Url("/AdsXML/config.xml"));
  auto redirected = client_.Get(server_.Url("/moved"));
  auto missing = client_.Get(server_.Url("/nothing-here"));
  auto failing = client_.Get(server_.Url("/broken"));
  for (const auto& request : {ok, redirected, missing, failing})
    ASSERT_TRUE(WaitDone(*request)) << request->Url();

  EXPECT_EQ(ok->Result(), HttpResult::Ok);
  EXPECT_EQ(ok->Status(), 200);
  EXPECT_EQ(ok->Error(), "");
  EXPECT_EQ(ok->Body(), "<root><IDs a=\"1\"/></root>");

  EXPECT_EQ(redirected->Result(), HttpResult::Ok);
  EXPECT_EQ(redirected->Body(), ok->Body());

  EXPECT_EQ(missing->Result(), HttpResult::HttpStatus);
  EXPECT_EQ(missing->Status(), 404);
  EXPECT_NE(missing->Error(), "");
  // An error status keeps the body the server sent, unlike a body over the cap, which is dropped.
  EXPECT_EQ(missing->Body(), "no such page");

  EXPECT_EQ(failing->Result(), HttpResult::HttpStatus);
  EXPECT_EQ(failing->Status(), 500);
}

TEST_F(HttpClientTest, ASilentServerTimesOut) {
  server_.On("/silent", Server::Silent());
  // Far below the 20 s limit in WaitDone, so the client's own timeout is what ends the wait.
  auto request = client_.Get(server_.Url("/silent"), {.timeout = 300ms});
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->Result(), HttpResult::Timeout);
  EXPECT_EQ(request->Status(), 0);
  EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
}

TEST_F(HttpClientTest, ABodyOverTheCapFailsWhole) {
  constexpr std::size_t kCap = 4000;
  struct Case {
    std::size_t size;
    bool sendLength;
    HttpResult expected;
  };
  // The cap is inclusive: 4000 bytes pass and 4001 fail, whether or not the server announces the
  // length.
  const Case cases[] = {
      {kCap, true, HttpResult::Ok},
      {kCap, false, HttpResult::Ok},
      {kCap + 1, true, HttpResult::TooLarge},
      {kCap + 1, false, HttpResult::TooLarge},  // the cap is counted as the body streams in
      {20 * kCap, false, HttpResult::TooLarge},
  };
  for (const Case& c : cases) {
    // One server serves all the cases and finds answers by path, so each case needs its own, such
    // as "/body-4001-stream".
    std::string path = "/body-" + std::to_string(c.size) + (c.sendLength ? "-length" : "-stream");
    std::string body(c.size, 'b');
    server_.On(path, c.sendLength ? Server::Page(body) : Server::Stream(body));
    auto request = client_.Get(server_.Url(path), {.maxBodyBytes = kCap});
    ASSERT_TRUE(WaitDone(*request)) << path;
    EXPECT_EQ(request->Result(), c.expected) << path << ": " << request->Error();
    // A body that is too large leaves nothing behind, not even its first 4000 bytes.
    EXPECT_EQ(request->Body().size(), c.expected == HttpResult::Ok ? c.size : 0u) << path;
    if (c.expected == HttpResult::TooLarge) {
      EXPECT_NE(request->Error(), "") << path;
    }
  }
}

TEST_F(HttpClientTest, OtherSchemesAreRefusedWithoutSendingAnything) {
  test::TempFolder folder;
  test::WriteBytes(folder.File("local.xml"), "<local/>");
  const std::string port = std::to_string(server_.Port());
  // Besides other schemes, this covers an upper-case scheme, a missing one, an empty URL and a
  // line break, which would otherwise put a header line of its own into the request.
  const std::vector<std::string> refused = {
      "ftp://127.0.0.1:" + port + "/file",
      "file://" + folder.File("local.xml"),
      "FILE://" + folder.File("local.xml"),
      "javascript:alert(1)",
      "gopher://127.0.0.1:" + port + "/",
      "127.0.0.1:" + port + "/no-scheme",
      "",
      "http://127.0.0.1:" + port + "/a\r\nX-Injected: 1",
  };
  for (const std::string& url : refused) {
    auto request = client_.Get(url);
    // Checked without waiting: the refusal is decided inside Get.
    EXPECT_TRUE(request->Done()) << url;
    EXPECT_EQ(request->Result(), HttpResult::Refused) << url;
    EXPECT_NE(request->Error(), "") << url;
    EXPECT_EQ(request->Body(), "") << url;
  }
  // The server counts connections on its own thread; the pause gives a wrongly opened one time to
  // show up in the count.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(server_.Connections(), 0);
}

TEST_F(HttpClientTest, FilesAreReadOnlyWhenAllowed) {
  test::TempFolder folder;
  test::WriteBytes(folder.File("defaults.xml"), "<defaults/>");
  auto bundled = client_.Get("file://" + folder.File("defaults.xml"), {.allowFile = true});
  auto missing = client_.Get("file://" + folder.File("absent.xml"), {.allowFile = true});
  auto oversize =
      client_.Get("file://" + folder.File("defaults.xml"), {.maxBodyBytes = 4, .allowFile = true});
  // Opening a pipe for reading normally blocks until a writer appears, and none does here, so the
  // client has to turn it down by its file type.
  ASSERT_EQ(::mkfifo(folder.File("fifo.xml").c_str(), 0600), 0);
  auto fifo = client_.Get("file://" + folder.File("fifo.xml"), {.allowFile = true});  // never waited on
  for (const auto& request : {bundled, missing, oversize, fifo}) ASSERT_TRUE(WaitDone(*request));

  EXPECT_EQ(bundled->Result(), HttpResult::Ok);
  EXPECT_EQ(bundled->Body(), "<defaults/>");
  EXPECT_EQ(missing->Result(), HttpResult::TransportError);
  EXPECT_NE(missing->Error(), "");
  // The file has 11 bytes against a cap of 4, so the cap holds for files too.
  EXPECT_EQ(oversize->Result(), HttpResult::TooLarge);
  EXPECT_EQ(fifo->Result(), HttpResult::TransportError);
  EXPECT_NE(fifo->Error().find("not a regular file"), std::string::npos) << fifo->Error();
}

// A server may not send the client to a local file, even when the caller allows bundled files.
TEST_F(HttpClientTest, RedirectsToFilesAreRefused) {
  test::TempFolder folder;
  test::WriteBytes(folder.File("secret"), "local secret");
  server_.On("/sneaky", Server::Redirect("file://" + folder.File("secret")));
  // allowFile covers the URL the caller passes, not where a redirect leads. The target exists and
  // is readable, so following it would show up as Ok.
  auto request = client_.Get(server_.Url("/sneaky"), {.allowFile = true});
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->Result(), HttpResult::Refused) << request->Error();
  EXPECT_EQ(request->Body(), "");
}

TEST(HttpClientShutdownTest, RequestsInFlightAreCancelled) {
  Server server;
  server.On("/silent", Server::Silent());
  // Held outside the inner scope, so the request can still be read after its client is gone.
  std::shared_ptr<HttpRequest> request;
  {
    HttpClient client;
    // The long timeout keeps Timeout from arriving before the cancellation.
    request = client.Get(server.Url("/silent"), {.timeout = 60s});
    while (server.Connections() == 0) std::this_thread::sleep_for(2ms);
  }
  // No WaitDone here: the client's destructor must have finished the request before it returned.
  ASSERT_TRUE(request->Done());
  EXPECT_EQ(request->Result(), HttpResult::Cancelled);
  EXPECT_NE(request->Error(), "");
}

}  // namespace
}  // namespace ih
