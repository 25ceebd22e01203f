// The recording HTTP client: requests, responses and the answers a test gives.
#include "platform/http/HttpClient.h"

namespace gfhttp {

namespace {
// Requests are queued and recorded here, and no network is touched. answerOldest and dropOldest
// take them from the front, first in first out, and both end in finish, which calls the handler.
// The queue holds a reference to each request and the request one to its target, so both outlive
// the wait.
HttpClient* instance = nullptr;
}  // namespace

HttpRequest::~HttpRequest() {
    if (_target) _target->release();
}

void HttpRequest::setResponseCallback(eng::Ref* target, ResponseHandler handler) {
    // Retaining first keeps the object alive when the old and new target are the same and this is
    // its last reference.
    if (target) target->retain();
    if (_target) _target->release();
    _target = target;
    _handler = handler;
}

HttpResponse::~HttpResponse() {
    if (_request) _request->release();
}

HttpClient* HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    delete instance;
    instance = nullptr;
}

HttpClient::~HttpClient() {
    for (HttpRequest* request : _pending) request->release();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    _sent.push_back({request->_url, request->_type, request->_headers, request->_body, request->_tag});
    if (_sent.size() > RECORD_CAPACITY) _sent.pop_front();
    request->retain();
    _pending.push_back(request);
    // With 16 waiting, a 17th ends the oldest, whose handler then runs inside this call.
    if (_pending.size() > MOST_PENDING) dropOldest();
}

bool HttpClient::answerOldest(long responseCode, const std::string& body, const std::string& errorBuffer) {
    if (_pending.empty()) return false;
    HttpRequest* request = _pending.front();
    // Taken off before the handler runs, so a request sent from the handler queues normally.
    _pending.pop_front();
    auto* response = new HttpResponse();
    response->_request = request;  // the pending reference moves to the response
    response->_code = responseCode;
    response->_succeed = responseCode >= 200 && responseCode <= 299;
    response->_data = body;
    response->_error = errorBuffer;
    finish(request, response);
    // A handler that needs the response later must retain it; otherwise it is freed here and lets
    // go of the request.
    response->release();
    return true;
}

bool HttpClient::dropOldest() {
    if (_pending.empty()) return false;
    HttpRequest* request = _pending.front();
    _pending.pop_front();
    finish(request, nullptr);
    request->release();
    return true;
}

void HttpClient::finish(HttpRequest* request, HttpResponse* response) {
    eng::Ref* target = request->_target;
    const ResponseHandler handler = request->_handler;
    if (target && handler) (target->*handler)(this, response);
}

}  // namespace gfhttp
