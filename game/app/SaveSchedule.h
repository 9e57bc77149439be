#pragma once
// When the player data is written: one real second after the last request, so that a run of requests
// makes one write, or at once for what must survive a kill a moment later. One schedule per runtime.
//
//   SaveSchedule::Current().Request();                    // ApplicationManager::SaveGameDatas()
//   SaveSchedule::Current().Advance(realSeconds, datas);  // each frame, by the application object

namespace Orvane
{

class GameDatas;

/// The pending-save count-down of one runtime (a runtime extension).
class SaveSchedule
{
public:
    /// The current runtime's schedule.
    static SaveSchedule& Current();

    /// Requests a save one real second from now; requests less than a second apart make one write.
    void Request() { m_timeBeforeSave = 1.0f; }
    /// Cancels the pending request and writes `datas` at once (nothing when it is null).
    void WriteNow(GameDatas* datas);
    /// Counts `realSeconds` off the pending request and writes `datas` when it runs out.
    void Advance(float realSeconds, GameDatas& datas);
    /// Seconds left before the pending save; 0 or less when none is pending.
    float timeBeforeSave() const { return m_timeBeforeSave; }

private:
    float m_timeBeforeSave = 0.0f;
};

} // namespace Orvane
