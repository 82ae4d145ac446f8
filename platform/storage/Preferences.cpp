#include "platform/storage/Preferences.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Recorder.h"
#include "platform/storage/AtomicFile.h"

Preferences::Preferences(std::string path, Log& log, Recorder& recorder)
    : path_(std::move(path)), log_(log), recorder_(recorder) {
    Load();
}

void Preferences::Load() {
    std::error_code ignored;
    if (!std::filesystem::exists(path_, ignored)) {
        return;
    }
    const auto bytes = atomic_file::Read(path_);
    try {
        if (!bytes) {
            throw std::runtime_error("cannot read the file");
        }
        const auto document = nlohmann::json::parse(bytes->begin(), bytes->end());
        std::map<std::string, int> loaded;
        for (auto it = document.at("values").begin(); it != document.at("values").end(); ++it) {
            loaded[it.key()] = it.value().get<int>();
        }
        values_ = std::move(loaded);
    } catch (const std::exception& error) {
        log_.Warning("preferences file " + path_ + " is damaged and was ignored: " + error.what());
    }
}

Preferences& Preferences::Current() {
    auto* store = Engine::Current().System<Preferences>();
    if (!store) {
        throw std::logic_error("the preferences store is not installed");
    }
    return *store;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    recorder_.Record("pref", {{"key", key}, {"value", value}});
    Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    recorder_.Record("pref", {{"key", "*"}, {"value", nullptr}});
    Save();
}

void Preferences::Save() {
    nlohmann::json document = {{"values", nlohmann::json::object()}};
    for (const auto& [key, value] : values_) {
        document["values"][key] = value;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    std::string error;
    if (!atomic_file::Write(path_, document.dump(2) + "\n", &error)) {
        log_.Warning("preferences not saved: " + error);
    }
}
