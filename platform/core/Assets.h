#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class Engine;

// Thrown when an asset named by a scene or by code cannot be found or read.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The asset package: pictures, sounds, texts and data files by name, each read once and
// shared. A type T is loadable when it has `static std::shared_ptr<T> LoadAsset(Engine&,
// const std::string& name)`, which throws AssetError when the asset is missing.
class Assets {
public:
    Assets(Engine& engine, std::string root) : engine_(engine), root_(std::move(root)) {}

    const std::string& Root() const { return root_; }
    // The path of something in the asset package. An empty root is the package built into the
    // app (an Android APK's assets), where the relative path itself names the asset.
    std::string PathOf(const std::string& relative) const {
        return root_.empty() ? relative : root_ + "/" + relative;
    }
    // The bytes of a file of the package; throws AssetError naming it when it cannot be read.
    std::vector<std::uint8_t> Read(const std::string& relative) const;
    // The file of the package as text (JSON, text resources); throws AssetError like Read.
    std::string ReadText(const std::string& relative) const;
    // Whether the package holds that file.
    bool Has(const std::string& relative) const;

    // The named asset of type T, read at its first use.
    template <class T>
    std::shared_ptr<const T> Get(const std::string& name) {
        const auto key = std::make_pair(std::type_index(typeid(T)), name);
        auto it = cache_.find(key);
        if (it != cache_.end()) {
            return std::static_pointer_cast<const T>(it->second);
        }
        std::shared_ptr<const T> asset = T::LoadAsset(engine_, name);
        cache_.emplace(key, asset);
        return asset;
    }

private:
    Engine& engine_;
    std::string root_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

}  // namespace platform
