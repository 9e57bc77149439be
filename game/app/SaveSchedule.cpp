/*
 * Merges save requests through one count-down: above zero a save is pending, and at zero or below
 * Advance does nothing.
 */
#include "game/app/SaveSchedule.h"

#include "engine/runtime/Runtime.h"
#include "game/data/GameDatas.h"

namespace Orvane
{

SaveSchedule& SaveSchedule::Current()
{
    return Engine::Runtime::CurrentExtension<SaveSchedule>();
}

void SaveSchedule::WriteNow(GameDatas* datas)
{
    m_timeBeforeSave = 0.0f;
    if (datas != nullptr)
    {
        datas->SaveDatas();
    }
}

void SaveSchedule::Advance(float realSeconds, GameDatas& datas)
{
    if (m_timeBeforeSave > 0.0f)
    {
        // With 0.3 left, a 0.5 second step gives -0.2 and writes once.
        m_timeBeforeSave -= realSeconds;
        if (m_timeBeforeSave <= 0.0f)
        {
            datas.SaveDatas();
        }
    }
}

} // namespace Orvane
