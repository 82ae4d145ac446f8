#pragma once

#include <memory>
#include <string>

namespace platform {
class Engine;
}  // namespace platform

// Where the store pages live: the store's web host, the publisher's id on it and this app's
// own package id, read from the asset package's "settings/store.json".
class StoreSettings {
public:
    // The settings of the asset package, read once (an asset of the name "settings/store").
    static std::shared_ptr<StoreSettings> LoadAsset(platform::Engine& engine,
                                                    const std::string& name);

    const std::string& WebHost() const { return webHost_; }
    const std::string& DeveloperId() const { return developerId_; }
    // This app's package id, for its own page on the store.
    const std::string& AppPackageId() const { return appPackageId_; }

    // The address of the publisher's page on the store.
    std::string DeveloperPage() const;
    // The address of one app's page on the store, by its package id.
    std::string AppPage(const std::string& packageId) const;

private:
    std::string webHost_;
    std::string developerId_;
    std::string appPackageId_;
};
