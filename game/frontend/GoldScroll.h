// GoldScroll: one roll of gold into the gold counter. The gold itself is stored before the
// roll starts (Data::AddUserGoldShownLater holds it back from the counter), so a kill at
// any moment loses nothing and pays nothing twice; the roll counts the held amount into
// the counter over at most 17 steps 0.05 seconds apart (Data::ShowHeldGold), so the
// number label follows every step and the counter pulses. The component lives on the
// window layer's object for the length of its roll; rolls may overlap and each shows its
// own amount.
#pragma once

#include "game/framework/MyBehaviour.h"

class GoldScroll : public MyBehaviour {
  public:
    static constexpr float kStepSeconds = 0.05f;

    int time = 17;      // most steps of a roll
    int m_Title = 100;  // gold still to add
    int m_delta = 10;   // gold added per step

    // Adds a roll to the window layer's object (to an object of its own when there is no
    // window layer, so the counter still catches up) and returns it.
    static GoldScroll* Create();
    // Rolls `value` (positive or negative) of the held gold into the counter, the first
    // step after `delay` seconds of game time. A value of 0 removes the roll at once.
    void SetInit(int value, float delay = 0.0f);

    // The number of steps the roll makes (0 before SetInit).
    int steps() const { return m_steps; }
    bool finished() const { return m_finished; }

  protected:
    void Destroy() override;

  private:
    void Step(int i);
    void End();
    // Shows what is left of the amount at once.
    void ShowRest();

    int m_steps = 0;
    bool m_started = false;
    bool m_finished = false;
    bool m_ownsObject = false;
};
