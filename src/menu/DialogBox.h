#pragma once
// The dialog template the ads manager fills for each of its questions: heading, text, an optional
// picture, one or two buttons and an optional bottom line. The dialog's name decides what its
// buttons do; either button closes it.
//
//   dialog->SetPopUpDetails("Consent", "Your data", "Agree", "No thanks", "We use ...", "", "");
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace menu {

class DialogBox : public core::Behaviour {
public:
    core::Ref<ui::Text> headingText;
    core::Ref<ui::Text> instructionText;
    core::Ref<ui::Image> displayImage;
    core::Ref<ui::Button> positiveButton;
    core::Ref<ui::Button> negativeButton;
    core::Ref<ui::Text> bottomLineText;
    static const core::References<DialogBox>& references() {
        static const core::References<DialogBox> table{
            {"DialogHeading", &DialogBox::headingText},     {"DialogText", &DialogBox::instructionText},
            {"DialogImage", &DialogBox::displayImage},      {"DialogYesButton", &DialogBox::positiveButton},
            {"DialogNoButton", &DialogBox::negativeButton}, {"DialogBottomLine", &DialogBox::bottomLineText},
        };
        return table;
    }
    bool autoDestroy = false;
    bool hasBottomLine = false;

    void start() override;
    bool usesFrameCallbacks() const override { return false; }

    // An empty `image` is no picture.
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText, const std::string& negativeButtonText,
                         const std::string& instruction, const std::string& image, const std::string& bottomLine);
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText, const std::string& instruction,
                         const std::string& image);
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText, const std::string& image);

    void PositiveButtonCallBack();
    void NegativeButtonCallBack();

private:
    void setHeadingAndImage(const std::string& popUpName, const std::string& heading, const std::string& image);
    void singleButton(const std::string& positiveButtonText);
    void close();
    bool closing_ = false;
};

}  // namespace menu
