#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ADButton.h"
#include "ads/module/ChestPanel.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/java/HostNames.h"
#include "shell/LabelAttribute.h"

namespace Brek::AdModule {

// Decides whether the treasure-chest panel may be shown (ads enabled by the host, at most once
// per installation, a cool-down between shows), picks its landscape or portrait version and
// hands it the reward. One manager registers itself per scene; it lives and dies with its
// scene. The host reaches it by the name of its scene object, kHostObjectName.
class AdModuleManager : public platform::BehaviourOf<AdModuleManager> {
public:
    static constexpr const char* kTypeName = "AdModuleManager";
    // The name of the manager's scene object, which the host addresses SetEnableAD and
    // HideChestPanel to.
    static constexpr const char* kHostObjectName = platform::host_names::kChestModuleObject;
    // The stored key that remembers a show when showChestOnlyOnce is set.
    static constexpr const char* kShownKey = "HasBeenShowChestPanel";

    // How the scene editor presents a setting: the heading that opens its group (empty for
    // none), its display label (none for the field's own name) and its tooltip (empty for
    // none).
    struct SettingText {
        std::string_view field;
        std::string_view heading;
        const LabelAttribute* label;
        std::string_view tooltip;
    };

    // ---- 宝箱面板设置 (chest panel settings) ----
    static constexpr std::string_view kChestSettingsHeading = "----------宝箱面板设置----------";

    static constexpr LabelAttribute showChestOnGameStartLabel{"开始时显示"};
    static constexpr std::string_view showChestOnGameStartTooltip = "在游戏开始时自动弹出宝箱面板";
    // Offer the panel 3 seconds after the manager starts.
    bool showChestOnGameStart = false;

    static constexpr LabelAttribute showChestOnlyOnceLabel{"只显示一次"};
    static constexpr std::string_view showChestOnlyOnceTooltip = "勾选后宝箱面板只会显示一次";
    // Show the panel at most once per installation (stored under kShownKey).
    bool showChestOnlyOnce = false;

    static constexpr LabelAttribute showChestHaveCDLabel{"设置冷却时间"};
    static constexpr std::string_view showChestHaveCDTooltip = "勾选后宝箱面板显示会有冷却时间";
    // After each show, block further shows for showChestCD seconds of game time.
    bool showChestHaveCD = false;

    static constexpr LabelAttribute showChestCDLabel{"冷却时间(秒)"};
    // The length of the cool-down, seconds.
    float showChestCD = 300;

    static constexpr LabelAttribute activeByEnableADLabel{"由EnableAD控制"};
    static constexpr std::string_view activeByEnableADTooltip =
        "勾选后会根据安卓端的EnableAD值判断是否可以弹出宝箱面板";
    // Show the panel only while EnableAD is true.
    bool activeByEnableAD = false;

    // Ads are enabled: the scene's value until the host's report or SetEnableAD replaces it.
    bool EnableAD = false;

    // ---- 引用 (references) ----
    static constexpr std::string_view kReferencesHeading = "----------引用----------";
    // The landscape and the portrait version of the panel.
    platform::Ref<ChestPanel> chestPanel_H;
    platform::Ref<ChestPanel> chestPanel_V;
    // The version chosen at the last selection; not shown in the scene editor.
    platform::Ref<ChestPanel> currentChestPanel;

    // ---- 调试 (debugging) ----
    static constexpr std::string_view kDebugHeading = "----------调试----------";
    // In the editor, stands in for the ad facade's AdTag.
    bool debugAdTag = false;
    // In the editor, stands in for the device's screen orientation.
    platform::ScreenOrientation debugScreenOrientation = platform::ScreenOrientation::Unknown;
    // The cool-down left, seconds of game time. Counted in double: a float loses whole
    // physics steps over a long cool-down.
    double chestCDTimer = 0;

    // Every setting the scene editor shows, in declared order, with its authoring texts.
    static constexpr std::array<SettingText, 11> kSettingTexts = {{
        {"showChestOnGameStart", kChestSettingsHeading, &showChestOnGameStartLabel,
         showChestOnGameStartTooltip},
        {"showChestOnlyOnce", "", &showChestOnlyOnceLabel, showChestOnlyOnceTooltip},
        {"showChestHaveCD", "", &showChestHaveCDLabel, showChestHaveCDTooltip},
        {"showChestCD", "", &showChestCDLabel, ""},
        {"activeByEnableAD", "", &activeByEnableADLabel, activeByEnableADTooltip},
        {"EnableAD", "", nullptr, ""},
        {"chestPanel_H", kReferencesHeading, nullptr, ""},
        {"chestPanel_V", "", nullptr, ""},
        {"debugAdTag", kDebugHeading, nullptr, ""},
        {"debugScreenOrientation", "", nullptr, ""},
        {"chestCDTimer", "", nullptr, ""},
    }};

    // The registered manager; while none is registered, a manager with the defaults that
    // belongs to no scene object and has no panels (showing a panel through it is an error).
    static AdModuleManager& Instance();

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;
    const platform::OperationTable& Operations() const override;

    // Shows the panel now, if the gate allows.
    void ShowChestPanel();
    // Checks the gate now and, if it allows, shows the panel after the seconds of game time.
    void ShowChestPanel(float delayTime);
    // Hides the current panel after the delay written in `para` (decimal seconds), or at once
    // when `para` is not a number; called by the host.
    void HideChestPanel(const std::string& para);
    // Picks the panel for the orientation and gives it the reward action and text.
    void AddChestPanelReward(std::function<void()> action, const std::string& rewardText);
    // The same with a reward that unlocks the first shown button of the list.
    void AddChestPanelReward(std::vector<platform::Ref<ADButton>> ADButtons,
                             const std::string& rewardText);
    // Sets EnableAD from the host's text: true for "true" in any letter case; called by the
    // host.
    void SetEnableAD(std::string value);
    // The orientation the panel is chosen by: debugScreenOrientation in the editor, the
    // device's otherwise.
    platform::ScreenOrientation ScreenOrientation() const;

private:
    bool GateAllows() const;
    void Show();
    void SelectPanel();
    void ReadEnableAD();
    void ResetToDefaults();

    static platform::Ref<AdModuleManager> instance_;
};

}  // namespace Brek::AdModule
