// DeveloperModel: the tap gesture that shows and hides developer objects. The developer
// screen's three zones call OnLeft, OnRight and OnClose; four taps in the order of `key`,
// without a pause of more than 5 unscaled seconds, raise "DeveloperModelShow" (the first
// match of a run only clears isLoading); OnClose hides what is shown, or shows it.
#pragma once

#include <vector>

#include "game/framework/MyBehaviour.h"

class DeveloperModel : public MyBehaviour {
  public:
    static constexpr const char* Show = "DeveloperModelShow";
    static constexpr const char* Hide = "DeveloperModelHide";

    std::vector<int> key;       // the gesture: 0 a left tap, 1 a right tap
    std::vector<int> inputKey;  // the taps so far
    float m_clearTime = 0.0f;   // unscaled seconds of the last tap
    bool state = false;         // developer objects shown
    static inline bool isLoading = true;

    void OnLeft();
    void OnRight();
    void OnClose();

  protected:
    void OnCreated() override;
    void Update() override;
};
