#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace platform {
class Text;
}  // namespace platform

// The parental gate: a dialog that asks a small addition with three answer options. A wrong
// tap plays a sound and asks a new question; the right one reveals the guarded button inside
// the dialog. The action behind that button calls SuccessMessage once it has succeeded, which
// shows a success message and closes the dialog 2.5 s later.
class ParentalControlScript : public platform::BehaviourOf<ParentalControlScript> {
public:
    static constexpr const char* kTypeName = "ParentalControlScript";

    // Set by the scene.
    platform::ObjectRef parentalControlDialog;
    platform::Ref<platform::Text> questionText;
    // The three answer options; each carries a text label (on itself or a child) and a button.
    std::vector<platform::ObjectRef> optionObjects{3};
    platform::ObjectRef guardedButton;
    platform::ClipRef wrongAnswerClip;
    platform::ObjectRef successMsgObject;

    // True from a right answer until the dialog closes, the success sequence runs or a wrong
    // answer is given. One flag for every gate of the app, kept across scenes.
    static bool answered;

    std::int32_t firstNo = 0;
    std::int32_t secondNo = 0;
    std::int32_t answer = 0;
    std::int32_t answerObjIndex = 0;
    // The numerals not yet placed on an option.
    std::vector<std::string> optionsList;
    // The gate's own generator, seeded from the clock so the questions differ between runs.
    platform::ClockSeededRandom random;

    // Hides the guarded button, asks a new question and shows the dialog.
    void DisplayParentalControlDialog();
    // Hides the dialog and clears the answered flag.
    void HideParentalControlDialog();
    // Judges a tapped option by the text of its label.
    void OptionClicked(const std::string& optionText);
    // Shows the success message and closes the dialog 2.5 s later.
    void SuccessMessage();

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    const platform::OperationTable& Operations() const override;

private:
    void GenerateQuestion();
    void PopulateScene();
    void CreateAnswerObject();
    void CreateOtherObjects();
    void DiminishParentalControlDialog();
    // Runs a step of the closing sequence after the seconds of game time, unless the dialog
    // was opened again meanwhile.
    void AfterThisOpening(double seconds, std::function<void()> step);
    platform::Text& LabelOf(std::size_t option) const;
    static void GrowIn(platform::SceneObject& object);

    platform::Vec3 dialogScale_ = platform::Vec3::One();
    // Counts openings of the dialog.
    std::uint64_t opening_ = 0;
};
