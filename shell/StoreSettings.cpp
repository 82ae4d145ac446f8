/*
 * Reads the store's host and ids from a JSON file into an object and builds page addresses from
 * them. Loading checks each value first, so the address methods can join the strings without
 * checks of their own.
 */
#include "shell/StoreSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneBuilder.h"
#include "shell/PercentEncode.h"

using platform::AssetError;
using platform::Engine;
using platform::SceneBuilder;
using platform::SceneFileError;

std::shared_ptr<StoreSettings> StoreSettings::LoadAsset(Engine& engine, const std::string& name) {
    const std::string label = name + ".json";
    nlohmann::json file;
    // Callers of an asset load get one error type: a file that cannot be read or parsed is
    // reported as an AssetError with the same text.
    try {
        file = SceneBuilder::ReadJsonFile(engine.GetAssets().PathOf(label), label);
    } catch (const SceneFileError& error) {
        throw AssetError(error.what());
    }
    auto settings = std::make_shared<StoreSettings>();
    // Pairs each JSON key with the member it fills, so one check covers all three.
    for (auto [key, out] : {std::pair{"webHost", &settings->webHost_},
                            std::pair{"developerId", &settings->developerId_},
                            std::pair{"appPackageId", &settings->appPackageId_}}) {
        // The order matters: the key must exist before its type is tested, and be a string before
        // it is read as one.
        if (!file.contains(key) || !file[key].is_string() || file[key].get<std::string>().empty()) {
            throw AssetError(label + ": '" + key + "' must be a text that is not empty");
        }
        *out = file[key].get<std::string>();
    }
    return settings;
}

// The scheme is added here, so webHost must be given without one.
std::string StoreSettings::DeveloperPage() const {
    return "https://" + webHost_ + "/store/apps/dev?id=" + developerId_;
}

std::string StoreSettings::AppPage(const std::string& packageId) const {
    // The id comes from a button of the layout; encoded so that it stays one query value.
    return "https://" + webHost_ + "/store/apps/details?id=" + PercentEncode(packageId);
}
