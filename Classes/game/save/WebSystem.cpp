// The upload of a save: the endpoint setting, the encoded body, the request and its response.
#include "game/save/WebSystem.h"

#include <cctype>

#include "engine/base/Log.h"
#include "frame/bridge/PlatformServices.h"
#include "game/save/CategoryBundle.h"
#include "game/save/GameSaves.h"
#include "game/save/SaveBlock.h"
#include "platform/http/HttpClient.h"

// Posts one save as a form-like text body and logs what comes back. uploadGameSave reads the
// endpoint setting, has postAddressFor check it and build the address, joins the encoded fields
// and hands the request to the HTTP client. The answer arrives later in onHttpRequestCompleted,
// which changes no state. The single instance is created on the first upload that gets past the
// address checks, since the callback needs an object to be called on.
GF_SINGLE_INSTANCE_DEFINE(WebSystem);
GF_STATE_DEFINE(WebSystem, appValues);

namespace {

constexpr const char* HTTPS = "https://";
constexpr size_t MOST_PORT_DIGITS = 5;
// The stand-in client keeps requests between tests unless it is dropped with the instances.
const bool httpClientResetRegistered =
    kit::registerInstanceReset("HttpClient", [] { gfhttp::HttpClient::destroyInstance(); });

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool isHostName(const std::string& host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-') return false;
    return true;
}

bool isPort(const std::string& port) {
    if (port.empty() || port.size() > MOST_PORT_DIGITS) return false;
    for (unsigned char c : port)
        if (!std::isdigit(c)) return false;
    return true;
}

// An empty path passes. '%' is refused like '?' and '#', so a setting whose path is already
// percent-encoded is turned down whole.
bool isPath(const std::string& path) {
    for (unsigned char c : path)
        if (!isUnreserved(c) && c != '/') return false;
    return true;
}

// What a server sent, as a log may show it: bounded, control bytes as \xNN.
std::string shown(const std::string& text) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The bound counts bytes read, not characters written: a control byte grows to four
    // characters, a line feed becoming \x0A.
    for (size_t i = 0; i < text.size() && i < WebSystem::SHOWN_RESPONSE_BYTES; ++i) {
        // Unsigned, because a byte above 0x7F could be negative as a plain char and would then
        // pass the test for control bytes.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > WebSystem::SHOWN_RESPONSE_BYTES) out += "...";
    return out;
}

std::string field(const char* name, const std::string& value) { return std::string(name) + "=" + WebSystem::encodeField(value); }

}  // namespace

// Works byte by byte, so a UTF-8 letter of two bytes becomes two groups, and a space becomes %20,
// not '+'.
std::string WebSystem::encodeField(const std::string& value) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

std::string WebSystem::postAddressFor(const std::string& setting) {
    if (setting.compare(0, std::string(HTTPS).size(), HTTPS) != 0) return "";
    const std::string rest = setting.substr(std::string(HTTPS).size());
    const size_t slash = rest.find('/');
    // With no slash the length is npos and the whole rest is the authority. For "host:8080/a/" the
    // authority is "host:8080" and the path "/a/", which ends up as "/a" before POST_PATH is
    // added.
    const std::string authority = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? "" : rest.substr(slash);
    const size_t colon = authority.find(':');
    const std::string host = authority.substr(0, colon);
    if (!isHostName(host)) return "";
    // Only the first colon splits, so a second one lands in the port text and fails the digit
    // test. A colon with nothing after it is refused too.
    if (colon != std::string::npos && !isPort(authority.substr(colon + 1))) return "";
    if (!isPath(path)) return "";
    while (!path.empty() && path.back() == '/') path.pop_back();
    return std::string(HTTPS) + authority + path + POST_PATH;
}

bool WebSystem::uploadGameSave(int slot, const std::map<std::string, std::string>& categories) {
    const auto& endpointSetting = PlatformServices::get().saveUploadEndpoint;
    const std::string setting = endpointSetting ? endpointSetting() : "";
    if (setting.empty()) {
        eng::log("The save is not uploaded: no collection endpoint is set");
        return false;
    }
    const std::string address = postAddressFor(setting);
    if (address.empty()) {
        eng::log("The save is not uploaded: the collection endpoint setting is not an https address");
        return false;
    }
    if (!_instance) _instance = new WebSystem();

    const AppValues app = appValues ? appValues() : AppValues{};
    // The name comes from the player text held by GameSaves, not from the categories passed in, so
    // that text has to be current when the upload starts.
    const SaveBlockReader player(GameSaves::getPlayerSaveData(), "player");
    const std::string body = field("userid", app.deviceIdentifier) + "&" +
                             field("playername", player.block().readText("name")) + "&" +
                             field("saveslot", std::to_string(slot)) + "&" +
                             field("version", "v" + app.buildNumber) + "&" +
                             field("data", CategoryBundle::join(categories));

    gfhttp::HttpRequest* request = gfhttp::HttpRequest::create();
    request->setUrl(address);
    request->setRequestType(gfhttp::RequestType::POST);
    request->setHeaders({CONTENT_TYPE_HEADER});
    request->setRequestData(body.data(), body.size());
    request->setTag(POST_TAG);
    request->setResponseCallback(_instance, GF_HTTP_RESPONSE(WebSystem::onHttpRequestCompleted));
    gfhttp::HttpClient::getInstance()->send(request);
    request->release();
    // True means only that the request was handed to the client; whether the server took the save
    // is known later, and only in the log.
    return true;
}

void WebSystem::onHttpRequestCompleted(gfhttp::HttpClient*, gfhttp::HttpResponse* response) {
    if (!response) return;
    const std::string& tag = response->getHttpRequest()->getTag();
    if (!tag.empty()) eng::log("%s completed", tag.c_str());
    eng::log("response code: %d", static_cast<int>(response->getResponseCode()));
    if (response->isSucceed()) {
        eng::printOut("Http Test, dump data: %s\n", shown(response->getResponseData()).c_str());
    } else {
        eng::log("response failed");
        eng::log("error buffer: %s", shown(response->getErrorBuffer()).c_str());
    }
}
