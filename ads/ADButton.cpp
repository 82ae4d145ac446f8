/*
 * Ties a button to a preferences key and offers a rewarded video when it is clicked. ReadFields
 * takes the key and its source from the scene; OnCreate then settles the final key and attaches
 * the click handler. UnlockRewardAD does not hide anything itself: its reward only stores 1, and
 * OnFrame finds that value through IsUnlocked and hides the object.
 */
#include "ads/ADButton.h"

#include <array>
#include <cstdint>
#include <random>

#include "ads/AdEmpty.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"

using platform::Button;
using platform::Engine;
using platform::FieldReader;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::Preferences;
using platform::Ref;

namespace {

// A random version-4 GUID in its usual lower-case text form, 8-4-4-4-12 hexadecimal digits.
std::string NewGuidText() {
    // Straight from the system's entropy source: keys must not repeat across runs or devices.
    static std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // Each draw supplies four bytes, lowest first: 0x11223344 fills 0x44, 0x33, 0x22, 0x11.
        const std::uint32_t word = device();
        for (std::size_t b = 0; b < 4; ++b) {
            bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
        }
    }
    // Only the high half is replaced, so 0xab becomes 0x4b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens go before bytes 4, 6, 8 and 10; with 32 digits that makes the 36 characters
        // reserved above.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace

void ADButton::ReadFields(FieldReader& fields) {
    fields.Optional("key", key);
    fields.OptionalChoice("adKeyType", adKeyType,
                          {{"Guid", AdKeyType::Guid},
                           {"ParentName", AdKeyType::ParentName},
                           {"Input", AdKeyType::Input}});
    // Input is the one kind whose key OnCreate leaves alone, so an empty one has to be caught
    // here.
    if (adKeyType == AdKeyType::Input && key.empty()) {
        fields.Fail("key", "a button with adKeyType Input needs its key");
    }
}

const OperationTable& ADButton::Operations() const {
    static const OperationTable table =
        OperationTable::For<ADButton>().Add("UnlockRewardAD", &ADButton::UnlockRewardAD);
    return table;
}

void ADButton::OnCreate() {
    Button* button = Object().Get<Button>();
    if (!button) {
        throw MissingObjectError("the ADButton on '" + Object().Path() + "' has no Button");
    }
    button->AddClickHandler([self = Ref<ADButton>(this)] { self->UnlockRewardAD(); });
    // For ParentName and Guid the key read from the scene is overwritten. Buttons whose parents
    // share a name also share one unlock, while a Guid button starts with a fresh key and so does
    // not find an unlock stored under an earlier one.
    switch (adKeyType) {
        case AdKeyType::ParentName:
            if (!Object().Parent()) {
                throw MissingObjectError("the ADButton on '" + Object().Path() +
                                         "' takes its key from a parent it does not have");
            }
            key = Object().Parent()->Name();
            break;
        case AdKeyType::Guid:
            key = NewGuidText();
            break;
        case AdKeyType::Input:
            break;
    }
}

void ADButton::OnFrame() {
    if (IsUnlocked()) {
        Object().Hide();
    }
}

bool ADButton::IsUnlocked() const {
    // Exactly 1 means unlocked; another stored number leaves the button locked.
    return Preferences::Current().GetInt(key) == 1;
}

void ADButton::UnlockRewardAD() {
    // The action keeps the key, not the button: a declined dialog leaves it pending in the
    // facade, and it may run after this button is gone.
    AdEmpty::Instance()->ShowRewardPanel("观看视频解锁", [unlockKey = key] {
        Engine::Current().GetLog().Info("解锁");
        Preferences::Current().SetInt(unlockKey, 1);
    });
}
