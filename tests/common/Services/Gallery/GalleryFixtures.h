#pragma once
#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/Services/Gallery/GalleryProvider.h"
#include "common/Utils/JsonHelper.h"
#include "tests/common/NetFixture.h"
#include "tests/common/Services/Ads/FakeRemoteConfig.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace TestSupport {

// A loopback gallery: the file server's "/g/" files stand for the document
// server's views and documents ("<root>/g/-/...") and the attachment server
// ("<root>/g/cdn/<id>/<attachment>").
class GalleryFixture : public NetFixture {
protected:
    GalleryFixture() {
        root_ = home_.Path() / "served";
        std::filesystem::create_directories(root_);
        server_ = ServerProcess::Files(root_.string());
        remote_.values["gallery_cdn"] = server_->Url("/g/cdn");
    }

    Morvane::Service::Gallery::GalleryProvider::Settings Settings() { return {server_->Url("/g/-/"), "", &remote_}; }

    // The served file for a raw path below "/g/".
    std::filesystem::path Served(const std::string& rawPath) const {
        char* escaped = curl_easy_escape(nullptr, rawPath.c_str(), static_cast<int>(rawPath.size()));
        std::string name(escaped);
        curl_free(escaped);
        return root_ / name;
    }
    void Serve(const std::string& rawPath, const std::string& body, const std::string& type = "application/json") {
        std::ofstream(Served(rawPath), std::ios::binary) << body;
        MediaPictureFixtures::AddType(root_, Served(rawPath).filename().string(), type);
    }
    void ServeBytes(const std::string& rawPath, const std::vector<std::uint8_t>& bytes, const std::string& type) {
        std::ofstream(Served(rawPath), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        MediaPictureFixtures::AddType(root_, Served(rawPath).filename().string(), type);
    }

    // The paths the server was asked for, in order.
    std::vector<std::string> Requests() {
        std::vector<std::string> paths;
        auto log = Morvane::Json::parse(HttpFetch(server_->Url("/__log")), nullptr, false);
        if (log.is_array())
            for (auto& entry : log) paths.push_back(entry.value("path", ""));
        return paths;
    }
    int Count(const std::string& path) {
        int n = 0;
        for (auto& p : Requests()) n += p == path;
        return n;
    }

public:
    // A picture document with these attachments ("WxH" → type).
    static std::string Document(const std::string& id, const std::vector<std::pair<std::string, std::string>>& types,
                                const std::string& name = "A picture") {
        Morvane::Json attachments = Morvane::Json::object();
        for (auto& [attachment, type] : types) attachments[attachment] = {{"content_type", type}};
        Morvane::Json doc = {
            {"_id", id},
            {"data",
             {{"name", name},
              {"description", "From the xplanet-images package"},
              {"copyright", "NASA"},
              {"links", Morvane::Json::array(
                            {{{"href", "https://example.org/" + id}, {"rel", "canonical"}, {"title", name}}})}}},
            {"_attachments", attachments}};
        return doc.dump();
    }

protected:
    std::filesystem::path root_;
    std::unique_ptr<ServerProcess> server_;
    Ads::FakeRemoteConfig remote_;
};

} // namespace TestSupport
