/*
 * Guards a button behind a small sum that has to be answered first. Opening the dialog draws a
 * question and deals three numerals, one of them right, to the options. A wrong tap plays a sound
 * and deals a new question, while the right one reveals the guarded button and blocks further
 * taps. SuccessMessage then shows a message and closes the dialog in two timed steps, each tied to
 * the opening it was scheduled in.
 */
#include "gate/ParentalControlScript.h"

#include <stdexcept>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using platform::Button;
using platform::Clip;
using platform::FieldReader;
using platform::MissingObjectError;
using platform::ObjectRef;
using platform::OperationTable;
using platform::SceneObject;
using platform::SoundPlayer;
using platform::Text;
using platform::Tweens;
using platform::Vec3;

// One flag shared by all gates. While it is true OptionClicked ignores taps; SuccessMessage and
// HideParentalControlDialog clear it.
bool ParentalControlScript::answered = false;

namespace {
constexpr float kGrowSeconds = 0.5f;
constexpr Vec3 kGrowFrom{0.1f, 0.1f, 0.1f};
constexpr double kMessageSeconds = 2;
constexpr float kShrinkSeconds = 0.5f;
constexpr std::size_t kOptionCount = 3;
}  // namespace

void ParentalControlScript::ReadFields(FieldReader& fields) {
    parentalControlDialog = fields.Object("parentalControlDialog");
    questionText = fields.Component<Text>("questionText");
    optionObjects = fields.Objects("optionObjects");
    if (optionObjects.size() != kOptionCount) {
        fields.Fail("optionObjects", "the gate needs exactly three answer options");
    }
    for (const ObjectRef& option : optionObjects) {
        // Labels are checked while the fields are read, so a badly laid out scene is reported then
        // and not at the first question.
        if (!option->GetInChildren<Text>()) {
            fields.Fail("optionObjects", "option '" + option->Path() + "' carries no text label");
        }
    }
    guardedButton = fields.Object("guardedButton");
    wrongAnswerClip = fields.Asset<Clip>("wrongAnswerClip");
    successMsgObject = fields.Object("successMsgObject");
}

const OperationTable& ParentalControlScript::Operations() const {
    static const OperationTable table =
        OperationTable::For<ParentalControlScript>()
            .Add("DisplayParentalControlDialog",
                 &ParentalControlScript::DisplayParentalControlDialog)
            .Add("HideParentalControlDialog", &ParentalControlScript::HideParentalControlDialog)
            .Add("OptionClicked", &ParentalControlScript::OptionClicked)
            .Add("SuccessMessage", &ParentalControlScript::SuccessMessage);
    return table;
}

void ParentalControlScript::OnCreate() {
    parentalControlDialog->Hide();
    // The laid-out scale is kept before any success can shrink the dialog, since each opening
    // restores it.
    dialogScale_ = parentalControlDialog->LocalScale();
    // Each option's button hands the gate the numeral its label shows at the moment of the tap.
    for (std::size_t i = 0; i < optionObjects.size(); ++i) {
        if (Button* button = optionObjects[i]->GetInChildren<Button>()) {
            button->AddClickHandler([this, i] { OptionClicked(LabelOf(i).Value()); });
        }
    }
}

Text& ParentalControlScript::LabelOf(std::size_t option) const {
    Text* label = optionObjects.at(option)->GetInChildren<Text>();
    if (!label) {
        throw MissingObjectError("ParentalControlScript: option " + std::to_string(option) +
                                 " carries no text label");
    }
    return *label;
}

void ParentalControlScript::GrowIn(SceneObject& object) {
    // Full size is set first because the tween grows the object from a tenth of its size up to it.
    // A scale left half grown by the last question would otherwise become the new end.
    object.SetLocalScale(Vec3::One());
    Tweens(object).ScaleFrom(object, kGrowFrom, kGrowSeconds);
}

// ---- opening and closing --------------------------------------------------------------------

void ParentalControlScript::DisplayParentalControlDialog() {
    ++opening_;
    // A success shrinks the dialog to nothing and hides the options and the guarded button;
    // an opening after it starts from the dialog as the scene laid it out.
    Tweens(*parentalControlDialog).StopAll(*parentalControlDialog);
    // The tweens have to be stopped before this, or a shrink still running would go on overwriting
    // the restored scale.
    parentalControlDialog->SetLocalScale(dialogScale_);
    for (const ObjectRef& option : optionObjects) {
        option->Show();
    }
    successMsgObject->Hide();
    guardedButton->Hide();
    GenerateQuestion();
    parentalControlDialog->Show();
}

void ParentalControlScript::HideParentalControlDialog() {
    parentalControlDialog->Hide();
    answered = false;
}

// ---- the question ---------------------------------------------------------------------------

void ParentalControlScript::GenerateQuestion() {
    // The upper bound is left out, so each number is 1 to 4 and the sum 2 to 8. The answer must
    // stay a single digit from 1 to 9: PopulateScene lists only the numerals 0 to 9, and "0" is
    // never dealt as a wrong option.
    firstNo = random.Next(1, 5);
    secondNo = random.Next(1, 5);
    answer = firstNo + secondNo;
    questionText->SetValue(std::to_string(firstNo) + "  +  " + std::to_string(secondNo) + " =  ?");
    GrowIn(questionText->Object());
    PopulateScene();
}

void ParentalControlScript::PopulateScene() {
    optionsList.clear();
    for (int numeral = 0; numeral <= 9; ++numeral) {
        optionsList.push_back(std::to_string(numeral));
    }
    // The answer has to be taken out of the list first, or it could be dealt a second time as a
    // wrong option.
    CreateAnswerObject();
    CreateOtherObjects();
}

void ParentalControlScript::CreateAnswerObject() {
    answerObjIndex = random.Next(0, static_cast<int>(kOptionCount));
    SceneObject& option = *optionObjects.at(static_cast<std::size_t>(answerObjIndex));
    LabelOf(static_cast<std::size_t>(answerObjIndex)).SetValue(std::to_string(answer));
    option.SetName("answer");
    // The list starts at "0", so the answer's numeral sits at the position of its value.
    optionsList.erase(optionsList.begin() + answer);
}

void ParentalControlScript::CreateOtherObjects() {
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        if (static_cast<std::int32_t>(i) != answerObjIndex) {
            // Drawing from position 1 on: "0" is never offered.
            const int p = random.Next(1, static_cast<int>(optionsList.size()));
            LabelOf(i).SetValue(optionsList.at(static_cast<std::size_t>(p)));
            // Removing each dealt numeral keeps the three options different. With answer 7 the
            // list is 0 1 2 3 4 5 6 8 9; drawing position 7 deals "8", and the next draw is made
            // from the eight that remain, again without "0".
            optionsList.erase(optionsList.begin() + p);
        }
        GrowIn(*optionObjects[i]);
    }
}

// ---- judging --------------------------------------------------------------------------------

void ParentalControlScript::OptionClicked(const std::string& optionText) {
    if (answered) {
        return;
    }
    // The texts are compared as they stand, so a caller of the operation must pass the plain
    // numeral: "7" matches an answer of 7, but "07" counts as wrong.
    if (optionText != std::to_string(answer)) {
        SoundPlayer* player = Object().Get<SoundPlayer>();
        if (!player) {
            throw MissingObjectError("ParentalControlScript: '" + Object().Path() +
                                     "' carries no sound player");
        }
        player->PlayOneShot(wrongAnswerClip);
        answered = false;
        // The new question replaces both the sum and the options, so trying the remaining options
        // one after another does not lead to the answer.
        GenerateQuestion();
        return;
    }
    answered = true;
    guardedButton->Show();
    Tweens(*guardedButton).ScaleFrom(*guardedButton, kGrowFrom, kGrowSeconds);
}

// ---- success --------------------------------------------------------------------------------

void ParentalControlScript::SuccessMessage() {
    questionText->SetValue("");
    for (const ObjectRef& option : optionObjects) {
        option->Hide();
    }
    answered = false;
    guardedButton->Hide();
    successMsgObject->Show();
    // The message stays for 2 s, then the dialog shrinks for 0.5 s and is hidden, about 2.5 s
    // after the success.
    AfterThisOpening(kMessageSeconds, [this] { DiminishParentalControlDialog(); });
}

void ParentalControlScript::DiminishParentalControlDialog() {
    Tweens(*parentalControlDialog).ScaleTo(*parentalControlDialog, Vec3::Zero(), kShrinkSeconds);
    // The wait equals the length of the shrink, so the dialog is hidden only once it has reached
    // zero size.
    AfterThisOpening(kShrinkSeconds, [this] { HideParentalControlDialog(); });
}

void ParentalControlScript::AfterThisOpening(double seconds, std::function<void()> step) {
    // A parent may open the gate again before a success has closed it: the old closing
    // sequence then leaves the new opening alone.
    GetEngine().GetScheduler().After(LifeToken(), seconds,
                                     [this, opening = opening_, step = std::move(step)] {
                                         // The number was copied when the step was scheduled. If
                                         // opening 1 succeeds and the gate is opened again 1 s
                                         // later, opening_ is 2 when the step comes due, so it is
                                         // dropped and no later closing step follows from it.
                                         if (opening == opening_) {
                                             step();
                                         }
                                     });
}
