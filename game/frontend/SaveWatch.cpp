// The notice that progress cannot be saved, and the retries that save it later.
#include "game/frontend/SaveWatch.h"

#include <algorithm>

#include "game/framework/MyDebug.h"
#include "engine/core/Time.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalData.h"
#include "game/frontend/itemTips.h"

void SaveWatch::Update() {
    if (!LocalData::IsSaveBlocked()) {
        m_wait = kRetrySeconds;
        return;
    }
    const float now = engine::Time::unscaledTime();
    // Told once the tips layer is there to show it: a notice logged but never drawn would
    // leave the player as uninformed as before.
    if (!s_told && LayerControl::Tips.get()) {
        s_told = true;
        MyDebug::LogWarning("player data: progress cannot be saved now; it is kept for this run and written "
                             "when the store can be written again");
        itemTips::Show(kNotice, kNoticeSeconds);
        m_nextRetry = now + kRetrySeconds;
        return;
    }
    if (now < m_nextRetry) return;
    if (LocalData::Retry()) {
        MyDebug::Log("player data: the store takes writes again; the run's progress is saved");
        m_wait = kRetrySeconds;
        return;
    }
    // Each failed try writes a line to a log that may not be writable either: fewer tries
    // the longer the disk stays full.
    m_nextRetry = now + m_wait;
    m_wait = std::min(m_wait * 2.0f, kRetryMaxSeconds);
}
