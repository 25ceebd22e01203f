// Helpers for the saves' build-switch paths: a packaged folder holding the embedded save, the
// recorded upload requests and their body read back field by field.
#pragma once

#include <cctype>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/FileUtils.h"
#include "frame/bridge/PlatformServices.h"
#include "platform/http/HttpClient.h"
#include "tests/game/SaveDirectory.h"

namespace gftest {

// The fields of a body "name=value&...", each value percent-decoded; a value that is not
// decoded whole (a bad escape) comes back as "<bad escape>".
inline std::vector<std::pair<std::string, std::string>> bodyFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t at = 0;
    while (at <= body.size()) {
        const size_t end = std::min(body.find('&', at), body.size());
        const std::string piece = body.substr(at, end - at);
        const size_t equals = piece.find('=');
        std::string value;
        const std::string encoded = equals == std::string::npos ? "" : piece.substr(equals + 1);
        for (size_t i = 0; i < encoded.size(); ++i) {
            if (encoded[i] != '%') {
                value += encoded[i];
                continue;
            }
            if (i + 2 >= encoded.size() || !std::isxdigit(static_cast<unsigned char>(encoded[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(encoded[i + 2])))
                return {{"", "<bad escape>"}};
            value += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        fields.emplace_back(piece.substr(0, equals), value);
        at = end + 1;
    }
    return fields;
}

// A folder of packaged files first on the search path, beside the fixture's own.
inline std::filesystem::path packagedFolder(const SaveDirectory& saves) {
    const std::filesystem::path folder = saves.root / "packaged";
    std::filesystem::create_directories(folder);
    auto* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), folder.string());
    files->setSearchPaths(paths);
    return folder;
}

// The save directory's services with an upload endpoint setting.
inline void installEndpoint(const SaveDirectory& saves, const std::string& endpoint) {
    PlatformServices services = PlatformServices::desktop(saves.data.string());
    services.saveUploadEndpoint = [endpoint] { return endpoint; };
    PlatformServices::install(services);
}

inline const std::deque<gfhttp::SentRequest>& sentRequests() {
    return gfhttp::HttpClient::getInstance()->sentRequests();
}

}  // namespace gftest
