#pragma once
// A label and a value shown side by side ("BEST", "12").

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Orvane
{

class UILabelledValue : public Engine::Component
{
public:
    Engine::Ref<Engine::Text> m_label;
    Engine::Ref<Engine::Text> m_value;

    void SetLabel(const std::string& text)
    {
        if (Engine::Text* label = m_label.Get())
        {
            label->text = text;
        }
    }
    void SetValue(const std::string& text)
    {
        if (Engine::Text* value = m_value.Get())
        {
            value->text = text;
        }
    }
    /// Shows or hides its own object.
    void SetActive(bool active) { sceneObject().SetActive(active); }
};

} // namespace Orvane
