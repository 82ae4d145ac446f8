#pragma once

#include <string>

#include "ads/AdKeyType.h"
#include "platform/core/Behaviour.h"

// The lock of an item that a rewarded video unlocks for good (in this game, the locks over
// the egg-family buttons). A click offers the video through the ad facade; the reward stores 1
// under the button's key in the preferences store, and from then on the button hides itself
// whenever it runs, also after a restart while its key stays the same. The object must carry
// a Button.
class ADButton : public platform::BehaviourOf<ADButton> {
public:
    static constexpr const char* kTypeName = "ADButton";

    // The preferences key of this button: set in the scene for Input, derived at creation
    // otherwise.
    std::string key;
    // How the key is obtained.
    AdKeyType adKeyType = AdKeyType::Guid;

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnFrame() override;
    const platform::OperationTable& Operations() const override;

    // Offers a rewarded video that unlocks this button; the click handler.
    void UnlockRewardAD();
    // Whether the unlock is stored under the key.
    bool IsUnlocked() const;
};
