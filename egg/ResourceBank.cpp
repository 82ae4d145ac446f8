/*
 * Turns a bank's JSON file into a filled ResourceBank and later picks egg pictures from it.
 * Loading checks the file in stages: it must exist, parse and be an object, and then each key is
 * matched to a member and its names are resolved through the engine's assets. The first problem
 * throws, so a caller never receives a half-filled bank. Picking a picture reads no file: it
 * combines the shared StaticValues::eggsFolder with a stage index, so the same index gives another
 * family's picture once that folder changes.
 */
#include "egg/ResourceBank.h"

#include <array>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "egg/StaticValues.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

using platform::AssetError;
using platform::Clip;
using platform::ClipRef;
using platform::Engine;
using platform::Sprite;
using platform::SpriteRef;

namespace {

using SpriteList = std::vector<SpriteRef>;

// One family's four stage lists with the names they have in the bank file, for messages.
struct Family {
    // Holds the name without its stage suffix; the error message in LoadNextEggSprite appends "_"
    // and the stage plus one.
    const char* listName;
    // Position 0 points to the list ending in _1, position 3 to the one ending in _4. The pointers
    // refer to the bank's own members and own nothing.
    std::array<const SpriteList*, 4> lists;
};

std::vector<std::string> ReadNames(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array()) {
        throw AssetError(where + ": expected a list of names, found " + value.dump());
    }
    std::vector<std::string> names;
    // One entry that is not a string rejects the whole list, while an empty array passes and gives
    // no names.
    for (const auto& entry : value) {
        if (!entry.is_string()) {
            throw AssetError(where + ": expected a name, found " + entry.dump());
        }
        names.push_back(entry.get<std::string>());
    }
    return names;
}

std::string ReadName(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) {
        throw AssetError(where + ": expected a clip name, found " + value.dump());
    }
    return value.get<std::string>();
}

// Loads a named asset, adding the bank file and key to the message of a missing one.
template <class T>
std::shared_ptr<const T> Load(Engine& engine, const std::string& name, const std::string& where) {
    // Only AssetError is caught and reworded; another kind of exception passes through unchanged.
    try {
        return engine.GetAssets().Get<T>(name);
    } catch (const AssetError& error) {
        throw AssetError(where + ": " + error.what());
    }
}

}  // namespace

std::shared_ptr<ResourceBank> ResourceBank::LoadAsset(Engine& engine, const std::string& name) {
    const std::string label = "bank/" + name + ".json";
    if (!engine.GetAssets().Has(label)) {
        throw AssetError("no resource bank " + label);
    }
    const std::string text = engine.GetAssets().ReadText(label);
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(label + ": " + error.what());
    }
    // Valid JSON may also be an array or a plain value. Without this check an empty array would
    // pass as an empty bank.
    if (!data.is_object()) {
        throw AssetError(label + ": expected an object of lists and clip names");
    }

    auto bank = std::make_shared<ResourceBank>();
    // The keys must match the file's spelling exactly. The pointers stay good while the loop fills
    // the bank, because the shared object itself does not move.
    const std::map<std::string, SpriteList*> spriteLists = {
        {"backGrounds", &bank->backGrounds},
        {"plainEggSprites_1", &bank->plainEggSprites_1},
        {"plainEggSprites_2", &bank->plainEggSprites_2},
        {"plainEggSprites_3", &bank->plainEggSprites_3},
        {"plainEggSprites_4", &bank->plainEggSprites_4},
        {"designEggSprites_1", &bank->designEggSprites_1},
        {"designEggSprites_2", &bank->designEggSprites_2},
        {"designEggSprites_3", &bank->designEggSprites_3},
        {"designEggSprites_4", &bank->designEggSprites_4},
        {"wrapperEggSprites_1", &bank->wrapperEggSprites_1},
        {"wrapperEggSprites_2", &bank->wrapperEggSprites_2},
        {"wrapperEggSprites_3", &bank->wrapperEggSprites_3},
        {"wrapperEggSprites_4", &bank->wrapperEggSprites_4},
        {"eggCommonSprites", &bank->eggCommonSprites},
        {"wrapperEggCommonSprites", &bank->wrapperEggCommonSprites},
    };
    const std::map<std::string, ClipRef*> sounds = {
        {"sound1", &bank->sound1},
        {"sound2", &bank->sound2},
        {"sound3", &bank->sound3},
    };

    for (const auto& [key, value] : data.items()) {
        std::string where = label;
        where.append(": ").append(key);
        if (auto list = spriteLists.find(key); list != spriteLists.end()) {
            for (const std::string& picture : ReadNames(value, where)) {
                // Appending keeps the file's order, which matters because stage pictures are
                // chosen by position.
                list->second->push_back(Load<Sprite>(engine, picture, where));
            }
        } else if (key == "instaClips") {
            for (const std::string& clip : ReadNames(value, where)) {
                bank->instaClips.push_back(Load<Clip>(engine, clip, where));
            }
        } else if (auto sound = sounds.find(key); sound != sounds.end()) {
            *sound->second = Load<Clip>(engine, ReadName(value, where), where);
        } else {
            // A misspelt list would otherwise read as a missing one and fail only in play.
            throw AssetError(where + ": unknown key");
        }
    }
    return bank;
}

SpriteRef ResourceBank::LoadNextEggSprite(std::int32_t /*endLetter*/, std::int32_t index) const {
    const std::array<Family, 3> families = {{
        {"wrapperEggSprites",
         {&wrapperEggSprites_1, &wrapperEggSprites_2, &wrapperEggSprites_3, &wrapperEggSprites_4}},
        {"designEggSprites",
         {&designEggSprites_1, &designEggSprites_2, &designEggSprites_3, &designEggSprites_4}},
        {"plainEggSprites",
         {&plainEggSprites_1, &plainEggSprites_2, &plainEggSprites_3, &plainEggSprites_4}},
    }};
    // Must stay in the same order as `families`, since the loop below uses one index for both.
    const std::array<const std::string*, 3> folders = {
        &StaticValues::WRAPPERS, &StaticValues::CHARACTERS, &StaticValues::PLAIN};

    const Family* family = nullptr;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (StaticValues::eggsFolder == *folders[i]) {
            family = &families[i];
            break;
        }
    }
    // Rejecting a negative index here also keeps the cast below from turning it into a huge
    // position.
    if (family == nullptr || index < 0 || index > 3) {
        return nullptr;
    }

    const auto stage = static_cast<std::size_t>(index);
    const SpriteList& list = *family->lists[stage];
    // The stage selects both the list and the element. For the plain family, index 2 reads element
    // 2 of plainEggSprites_3; if that list holds two pictures, 2 >= 2 throws.
    if (stage >= list.size()) {
        throw std::out_of_range("resource bank: " + std::string(family->listName) + "_" +
                                std::to_string(stage + 1) + " holds " +
                                std::to_string(list.size()) + " pictures, but stage " +
                                std::to_string(stage) + " needs element " + std::to_string(stage));
    }
    return list[stage];
}
