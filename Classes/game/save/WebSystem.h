// Posting a save to the collection endpoint (only in a build with UPLOAD_SAVE_FILE_TO_CLOUD).
// The single WebSystem object is only the target of the response.
//
// Nothing about the endpoint is built in: its address is a setting read at the moment of each
// upload (PlatformServices::saveUploadEndpoint; the desktop reads GF_SAVE_UPLOAD_ENDPOINT). With
// no setting, or one that is not an https address, nothing is sent. Every field of the body is
// percent-encoded, so a player name or a save text cannot add or change a field.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "frame/kit/SingleInstance.h"

namespace gfhttp {
class HttpClient;
class HttpResponse;
}  // namespace gfhttp

class WebSystem : public eng::Ref {
public:
    GF_SINGLE_INSTANCE(WebSystem);

    static constexpr const char* POST_PATH = "/post_game.php";
    static constexpr const char* CONTENT_TYPE_HEADER = "Content-Type: text/plain; charset=utf-8";
    static constexpr const char* POST_TAG = "POST game";
    // A response body or error text is shown only up to this many bytes.
    static constexpr size_t SHOWN_RESPONSE_BYTES = 1024;

    // What the application object holds; handed in by the launch, empty texts until then.
    struct AppValues {
        std::string deviceIdentifier;
        std::string buildNumber;
    };
    static std::function<AppValues()> appValues;

    // Posts "userid", "playername", "saveslot", "version" ("v" and the build number) and "data"
    // (every category as "{" key "}" text, in ascending key order). False, with nothing sent
    // (logged), when no usable endpoint is set.
    static bool uploadGameSave(int slot, const std::map<std::string, std::string>& categories);

    // The request's address for an endpoint setting: "https://" host[:port][/path], with no
    // user, query, fragment, blank or control character; "" when the setting is refused.
    static std::string postAddressFor(const std::string& endpointSetting);
    // Every byte but letters, digits and "-._~" as %XX.
    static std::string encodeField(const std::string& value);

private:
    void onHttpRequestCompleted(gfhttp::HttpClient* client, gfhttp::HttpResponse* response);
};
