// The recording HTTP client: what it records, who it answers, and its bounds.
#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"

namespace {

using gfhttp::HttpClient;
using gfhttp::HttpRequest;
using gfhttp::HttpResponse;

struct Listener : eng::Ref {
    void onResponse(HttpClient*, HttpResponse* response) {
        // Gives one line for each answer: tag, code, "ok" or "failed", then the body followed
        // directly by the error text. A null response, which is how a dropped request is answered,
        // becomes "none".
        answers.push_back(response ? response->getHttpRequest()->getTag() + " " +
                                         std::to_string(response->getResponseCode()) + " " +
                                         (response->isSucceed() ? "ok " : "failed ") + response->getResponseData() +
                                         response->getErrorBuffer()
                                   : "none");
    }
    std::vector<std::string> answers;
};

class HttpClientTest : public ::testing::Test {
protected:
    // The client is a single shared instance, so its records and waiting requests would otherwise
    // carry over into the next test.
    void TearDown() override { HttpClient::destroyInstance(); }
    static void post(const std::string& tag, Listener* listener) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl("https://example.org/" + tag);
        request->setRequestType(gfhttp::RequestType::POST);
        request->setHeaders({"A: 1", "B: 2"});
        // The NUL is added as a counted string of one character, since a literal converted to
        // std::string ends at its first NUL. The body's size is passed along with its data, so the
        // text after the NUL has to arrive too.
        const std::string body = "body of " + tag + std::string(1, '\0') + "after a NUL";
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setResponseCallback(listener, GF_HTTP_RESPONSE(Listener::onResponse));
        HttpClient::getInstance()->send(request);
        // Gives up the creator's reference. From here on only the client keeps the request alive
        // until it is answered, dropped or discarded.
        request->release();
    }
};

TEST_F(HttpClientTest, RecordsEachRequestAndAnswersThemOldestFirst) {
    auto* listener = new Listener();
    post("one", listener);
    post("two", listener);
    post("three", listener);
    auto* client = HttpClient::getInstance();
    ASSERT_EQ(client->sentRequests().size(), 3u);
    const gfhttp::SentRequest& first = client->sentRequests().front();
    EXPECT_EQ(first.url, "https://example.org/one");
    EXPECT_EQ(first.type, gfhttp::RequestType::POST);
    EXPECT_EQ(first.headers, (std::vector<std::string>{"A: 1", "B: 2"}));
    EXPECT_EQ(first.body, std::string("body of one") + '\0' + "after a NUL");
    EXPECT_EQ(first.tag, "one");

    EXPECT_TRUE(client->answerOldest(200, "fine"));
    EXPECT_TRUE(client->answerOldest(404, "", "not found"));
    // Calls the listener with no response at all, unlike the 404 above, which delivers a response
    // that counts as failed. With the queue then empty, both calls below return false and the
    // listener hears nothing.
    EXPECT_TRUE(client->dropOldest());
    EXPECT_FALSE(client->answerOldest(200, ""));
    EXPECT_FALSE(client->dropOldest());
    EXPECT_EQ(listener->answers, (std::vector<std::string>{"one 200 ok fine", "two 404 failed not found", "none"}));
    // Only the reference from new is left, so the release below frees the listener.
    EXPECT_EQ(listener->getReferenceCount(), 1u);  // the requests gave their references back
    listener->release();
}

TEST_F(HttpClientTest, AWaitingRequestKeepsItsTargetAliveAndTheQueueIsBounded) {
    auto* listener = new Listener();
    post("kept", listener);
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    // Together with "kept" this sends more requests than either the queue or the record can hold,
    // so both have to discard their oldest entries and stop at their own limit.
    for (size_t i = 0; i < HttpClient::MOST_PENDING + HttpClient::RECORD_CAPACITY; ++i) post("more", listener);
    auto* client = HttpClient::getInstance();
    EXPECT_EQ(client->pendingCount(), HttpClient::MOST_PENDING);
    EXPECT_EQ(client->sentRequests().size(), HttpClient::RECORD_CAPACITY);
    ASSERT_FALSE(listener->answers.empty());
    EXPECT_EQ(listener->answers.front(), "none");  // the oldest gave up with no response
    // Destroyed here rather than left to TearDown, so that the listener's count can be checked
    // once the waiting requests have let go of it.
    HttpClient::destroyInstance();  // the waiting ones are released unanswered
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    listener->release();
}

}  // namespace
