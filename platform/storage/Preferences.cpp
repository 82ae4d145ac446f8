/*
 * Keeps whole-number preferences in a map and mirrors them to one JSON file. The file is loaded
 * once, at construction; lookups then use the map alone, while each change is recorded and
 * rewrites the whole file at once. Content the store cannot use is set aside on loading and merged
 * back on saving, so it survives changes to other keys.
 */
#include "platform/storage/Preferences.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Recorder.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

Preferences::Preferences(std::string path, Log& log, Recorder& recorder)
    : path_(std::move(path)), log_(log), recorder_(recorder) {
    Load();
}

namespace {
constexpr const char* kValues = "values";

// The entry as a whole number the store can hold, or none.
std::optional<int> WholeNumber(const nlohmann::json& value) {
    // A value written as 3.0 is a floating-point number to the parser, so it is refused although
    // it is whole.
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    // Large unsigned values need their own branch: read as signed, 18446744073709551615 would
    // become -1 and pass the range test.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}
}  // namespace

void Preferences::Load() {
    std::error_code ignored;
    if (!std::filesystem::exists(path_, ignored)) {
        return;
    }
    const auto bytes = atomic_file::Read(path_);
    nlohmann::json document;
    try {
        if (!bytes) {
            throw std::runtime_error("cannot read the file");
        }
        document = nlohmann::json::parse(bytes->begin(), bytes->end());
        // The tests stop at the first failure, so `[]` is used only on an object that has the
        // member; on a missing key it would insert a null.
        if (!document.is_object() || !document.contains(kValues) ||
            !document[kValues].is_object()) {
            throw std::runtime_error("it holds no \"values\" object");
        }
    } catch (const std::exception& error) {
        log_.Warning("preferences file " + path_ + " is damaged and was ignored: " + error.what());
        return;
    }
    for (const auto& [key, value] : document[kValues].items()) {
        if (const std::optional<int> number = WholeNumber(value)) {
            values_[key] = *number;
        } else {
            unreadable_[key] = value;
            log_.Warning("preferences entry '" + key + "' in " + path_ +
                         " is not a whole number; it was ignored and is kept as it is");
        }
    }
    // Has to follow the loop, which walks inside this member. What remains is the part of the file
    // that Save copies back unchanged.
    document.erase(kValues);
    otherMembers_ = std::move(document);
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
    unreadable_.erase(key);
    recorder_.Record("pref", {{"key", key}, {"value", value}});
    Save();
}

// Entries that could not be read go too, but members outside "values" stay and are written back.
void Preferences::DeleteAll() {
    values_.clear();
    unreadable_ = nlohmann::json::object();
    recorder_.Record("pref", {{"key", "*"}, {"value", nullptr}});
    Save();
}

// With {"version": 1, "values": {"a": 5, "b": "x"}} loaded, setting "a" to 6 starts from
// "version", adds the kept "b" and then writes "a" as 6. Numbers go in last, so they win over a
// kept entry of the same key.
void Preferences::Save() {
    nlohmann::json document = otherMembers_;
    document[kValues] = unreadable_;
    for (const auto& [key, value] : values_) {
        document[kValues][key] = value;
    }
    // The error can be ignored: if the folder is still missing, the write below fails and logs the
    // reason.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    std::string error;
    if (!atomic_file::Write(path_, document.dump(2) + "\n", &error)) {
        log_.Warning("preferences not saved: " + error);
    }
}

}  // namespace platform
