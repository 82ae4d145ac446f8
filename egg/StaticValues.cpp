/*
 * Defines the shared values, with one set of start constants serving both initialisation and
 * reset. Until the folder changes, ResourceBank::LoadNextEggSprite matches no family and returns
 * no picture.
 */
#include "egg/StaticValues.h"

namespace {

constexpr std::int32_t kStartPlayTime = 180;
constexpr const char* kStartEggsFolder = "eggsfolder";

}  // namespace

std::int32_t StaticValues::playTime = kStartPlayTime;
std::string StaticValues::eggsFolder = kStartEggsFolder;
const std::string StaticValues::WRAPPERS = "wrappers";
const std::string StaticValues::CHARACTERS = "characters";
const std::string StaticValues::PLAIN = "plain";

void StaticValues::ResetForTests() {
    playTime = kStartPlayTime;
    eggsFolder = kStartEggsFolder;
}
