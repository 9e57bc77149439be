#pragma once
// The companion of a push button that switches an option on and off: it gives the button the picture
// and the caption of the state it shows.
//
//   auto* toggle = vibrationBtn->sceneObject().Add<UISettingsButton>();
//   toggle->m_enabledImage = "vibrate_on";       // and m_disableImage, m_enableTooltip, m_disableTooltip
//   toggle->SetState(datas.isVibrationActive());

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/PushButton.h"

#include <string>

namespace Orvane
{

class UISettingsButton : public Engine::Component
{
public:
    // Designer-set fields.
    /// The button's icon while the option is on, and while it is off.
    std::string m_enabledImage;
    std::string m_disableImage;
    /// The button's caption while the option is on, and while it is off.
    std::string m_enableTooltip;
    std::string m_disableTooltip;

    /// Shows `enabled`'s picture and caption on the button; nothing without a push button.
    void SetState(bool enabled);
    /// The push button on the same object, found at creation (or on first use if that came earlier).
    PushButton* button();

protected:
    void OnCreate() override;

private:
    Engine::Ref<PushButton> m_button;
};

} // namespace Orvane
