// TimeValue: a reading that is trusted for 3 seconds after it was set; after that the
// stale value reads as 100.
#pragma once

#include "engine/core/Time.h"

class TimeValue {
public:
    static void SetGPSAcc(double value) {
        _GPSAcc = value;
        _GPSAccTiming = engine::Time::unscaledTime();
    }
    static double GPSAcc() { return engine::Time::unscaledTime() - _GPSAccTiming <= 3.0f ? _GPSAcc : 100.0; }

    static inline double _GPSAcc = 0.0;
    static inline float _GPSAccTiming = -1000.0f;
};
