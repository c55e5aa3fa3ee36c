// SystemTime: a clock set from outside (the server time) that runs on with real time.
#pragma once

#include "game/framework/MyBehaviour.h"

class SystemTime : public MyBehaviour {
public:
    static inline double m_time = 0.0;
    static inline bool m_isApplyInfo = false;
    static inline int m_timestamp = 0;

    static SystemTime* instance() { return s_instance.get(); }
    // Sets the clock; its whole seconds become the timestamp.
    static void SetTime(double time);
    static double time() { return m_time; }
    // The timestamp plus the whole unscaled seconds since start.
    static int TrueTime();
    static void ResetForTests();

protected:
    void OnStart() override { s_instance = this; }
    void Update() override;

private:
    static inline engine::Ref<SystemTime> s_instance;
};
