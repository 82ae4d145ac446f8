#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;
class Log;
class Recorder;

// The preferences store: whole numbers by text key, kept in one JSON file in the persistent
// data folder. Every change writes the file whole or not at all. A damaged file is ignored
// (the store starts empty), logged, and left untouched until the next change replaces it.
// One entry that is not a whole number (another version, a hand edit) costs only that entry:
// it is logged and written back as it was, and so is anything else the file holds.
class Preferences : public EngineSystem {
public:
    Preferences(std::string path, Log& log, Recorder& recorder);

    // The store of the running engine.
    static Preferences& Current();

    // The number stored under the key, or the fallback when there is none.
    int GetInt(const std::string& key, int fallback = 0) const;
    bool HasKey(const std::string& key) const { return values_.contains(key); }
    // Stores the number under the key and writes the file.
    void SetInt(const std::string& key, int value);
    // Deletes every key and writes the (empty) file.
    void DeleteAll();

    const std::string& Path() const { return path_; }

private:
    void Load();
    void Save();

    std::string path_;
    Log& log_;
    Recorder& recorder_;
    std::map<std::string, int> values_;
    // Entries this store cannot read, kept to be written back unchanged.
    nlohmann::json unreadable_ = nlohmann::json::object();
    // The file's members other than "values", written back unchanged.
    nlohmann::json otherMembers_ = nlohmann::json::object();
};

}  // namespace platform
