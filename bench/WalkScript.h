#pragma once

#include <sstream>
#include <string>

namespace bench {

// How long one round of WalkScript takes, seconds.
constexpr double kWalkRoundSeconds = 100;

// A child and a parent going through every scene again and again, a round every
// kWalkRoundSeconds: the parents' corner (held button, gate, privacy lists, the sound switch),
// the game (the chest on the first visit, eggs opened, the carousel turned, a family changed,
// a locked family's reward dialog refused), the bonus game its play time leads to, the
// shelf's pages and toys, the game again and, through the pause panel, back to the menu.
// Each round starts from the menu; a round that ran late (a later bonus game) is put back
// there by its last steps, so the rounds never drift apart.
inline std::string WalkScript(double seconds) {
    std::ostringstream script;
    const std::string corner = "@ParentsCorner/";
    const std::string gate = corner + "GateDialog/";
    const std::string rows = corner + "ParentsPanel/Viewport/Rows/";
    const std::string info = "@ExtraInfoModule/";
    const std::string chest = "@ChestModule/ChestCanvas/ChestPanel_H/";
    for (double round = 0; round + kWalkRoundSeconds <= seconds; round += kWalkRoundSeconds) {
        auto at = [&](double t) -> std::ostringstream& {
            script << round + t << ' ';
            return script;
        };
        // The parents' corner: held open, the gate answered (its right option is the one
        // named "answer"), the privacy lists read, the sound switched off and on again.
        at(0.5) << "press " << corner << "CornerButton\n";
        at(3.0) << "release " << corner << "CornerButton\n";
        at(5.0) << "tap " << gate << "answer\n";
        at(6.0) << "tap " << gate << "GuardedButton\n";
        at(9.0) << "tap " << rows << "PrivacyLists\n";
        at(10.0) << "tap " << info << "ExtraInfoPanel/Entries/btnPermissionList\n";
        at(11.5) << "tap " << info << "ShowInfoPanel/btnCloseShowInfoPanel\n";
        at(12.0) << "tap " << info << "ExtraInfoPanel/Entries/btnInfoList\n";
        at(13.0) << "tap " << info << "ShowInfoPanel/btnCloseShowInfoPanel\n";
        at(13.5) << "tap " << info << "ExtraInfoPanel/btnCloseExtraInfoPanel\n";
        at(14.0) << "tap " << rows << "AudioSwitches/SoundSwitch\n";
        at(14.5) << "tap " << rows << "AudioSwitches/SoundSwitch\n";
        at(15.0) << "tap " << corner << "ParentsPanel/CloseButton\n";
        // The game: the chest, shown on the first visit only, tapped and closed.
        at(16.0) << "tap @PlayButton\n";
        for (int tap = 0; tap < 6; ++tap) {
            at(18.5 + tap * 0.3) << "tap " << chest << "TapArea\n";
        }
        at(20.5) << "tap " << chest << "CloseButton\n";
        at(21.0) << "tap @GameCanvas/FamilyButtons/PlainButton\n";
        at(22.0) << "tap @GameCanvas/FamilyButtons/WrappersButton/Lock\n";
        at(23.0) << "tap @AdEmpty/CustomCanvas/Panel/RewardDialog/Button_No\n";
        at(23.5) << "tap @GameCanvas/SparklesButton\n";
        // Eggs opened and the carousel turned until the play time (10 to 19 s) leads to the
        // bonus game, whose falling eggs the same taps catch. The taps end before the
        // earliest bonus game can end, so none of them lands on the shelf.
        for (double t = 24; t < 62; t += 0.25) {
            const int step = static_cast<int>(t * 4);
            if (step % 12 == 0) {
                at(t) << "tap 5 0\n";
            } else if (step % 5 == 0) {
                at(t) << "tap " << step % 7 - 3 << ' ' << step % 5 - 2 << '\n';
            } else {
                at(t) << "tap 0 0\n";
            }
        }
        // The shelf, reached by 77 s at the latest: both pages, a toy shown and tapped for its
        // motions, then back (the first tap puts the toy back, the second leaves).
        at(78.0) << "tap @Canvas/NavButtons/NextButton\n";
        at(79.0) << "tap @Canvas/NavButtons/PrevButton\n";
        at(80.0) << "tap @Shelf/Slot1\n";
        at(83.0) << "tap @Shelf/Slot1\n";
        at(86.0) << "tap @Canvas/BackButton\n";
        at(87.0) << "tap @Canvas/BackButton\n";
        // The game once more, too short for its play time to lead to the bonus game, then
        // back to the menu through the pause panel.
        for (double t = 88; t < 92; t += 0.5) {
            at(t) << "tap 0 0\n";
        }
        at(93.0) << "tap @Canvas/BackButton\n";
        at(94.0) << "tap @GameCanvas/PauseButton\n";
        at(95.0) << "tap @GameCanvas/PausePanel/MenuButton\n";
    }
    return script.str();
}

}  // namespace bench
