// The HTTP client the game posts through, as a stand-in that sends nothing: every request handed
// to it is recorded (address, method, headers, body, tag) and waits for an answer that a test or
// the host gives. An answer calls the request's response handler on the calling thread, which in
// the game is the render thread, as the real client delivers its responses.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace gfhttp {

class HttpClient;
class HttpResponse;

enum class RequestType { GET, POST };

// A response handler: a member of the request's target, given the client and the response
// (null when the request got no response at all).
using ResponseHandler = void (eng::Ref::*)(HttpClient*, HttpResponse*);
#define GF_HTTP_RESPONSE(sel) static_cast<::gfhttp::ResponseHandler>(&sel)

class HttpRequest : public eng::Ref {
public:
    // A new request the caller owns (count 1): send() takes a reference of its own.
    static HttpRequest* create() { return new HttpRequest(); }
    ~HttpRequest() override;

    void setUrl(const std::string& url) { _url = url; }
    void setRequestType(RequestType type) { _type = type; }
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    void setRequestData(const char* data, size_t size) { _body.assign(data, size); }
    void setTag(const std::string& tag) { _tag = tag; }
    // The target is retained until the request is answered, so a handler never runs on an
    // object that is gone.
    void setResponseCallback(eng::Ref* target, ResponseHandler handler);

    const std::string& getUrl() const { return _url; }
    RequestType getRequestType() const { return _type; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    const std::string& getRequestData() const { return _body; }
    const std::string& getTag() const { return _tag; }

private:
    friend class HttpClient;
    HttpRequest() = default;
    std::string _url;
    RequestType _type = RequestType::GET;
    std::vector<std::string> _headers;
    std::string _body;
    std::string _tag;
    eng::Ref* _target = nullptr;
    ResponseHandler _handler = nullptr;
};

class HttpResponse : public eng::Ref {
public:
    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    long getResponseCode() const { return _code; }
    const std::string& getResponseData() const { return _data; }
    const std::string& getErrorBuffer() const { return _error; }

private:
    friend class HttpClient;
    HttpResponse() = default;
    ~HttpResponse() override;
    HttpRequest* _request = nullptr;  // retained
    bool _succeed = false;
    long _code = 0;
    std::string _data;
    std::string _error;
};

// What a request carried, as the stand-in recorded it.
struct SentRequest {
    std::string url;
    RequestType type = RequestType::GET;
    std::vector<std::string> headers;
    std::string body;
    std::string tag;
};

class HttpClient {
public:
    // Only the most recent requests are kept in the record, and no more than this many wait for
    // an answer: past it the oldest is answered with no response, as a real client gives up.
    static constexpr size_t RECORD_CAPACITY = 64;
    static constexpr size_t MOST_PENDING = 16;

    static HttpClient* getInstance();
    // Drops the client: the waiting requests are released unanswered and the record is emptied.
    static void destroyInstance();

    // Records the request and keeps a reference to it until it is answered.
    void send(HttpRequest* request);

    // --- the stand-in's side ---
    const std::deque<SentRequest>& sentRequests() const { return _sent; }
    size_t pendingCount() const { return _pending.size(); }
    // Answers the oldest waiting request; false when none waits. A succeeding answer has a code
    // of 200 to 299.
    bool answerOldest(long responseCode, const std::string& body, const std::string& errorBuffer = "");
    // The oldest waiting request ends with no response at all (its handler gets null).
    bool dropOldest();

private:
    HttpClient() = default;
    ~HttpClient();
    void finish(HttpRequest* request, HttpResponse* response);
    std::deque<SentRequest> _sent;
    std::deque<HttpRequest*> _pending;  // each retained
};

}  // namespace gfhttp
