// ItemGold: the gold counter of the gold panel. It shows the player's gold when it
// starts, records where the coin shower's coins fly to, and pulses while gold rolls in:
// it grows once at the first change and shrinks back 0.2 seconds after the last.
#pragma once

#include <any>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"
#include "game/battle/BattleEvents.h"

class ItemGold : public MyBehaviour {
  public:
    static constexpr const char* HighLight = BattleEvents::ItemGoldHighLight;
    static constexpr const char* Layer = "ItemGoldLayer";
    static constexpr float kBigScale = 1.2f;
    static constexpr float kScaleSeconds = 0.3f;

    engine::Ref<engine::GameObject> m_GoldTransform;  // the point the coins fly to
    engine::Ref<engine::Text> m_GoldNum;              // set once, when the counter starts
    bool isState = false;                             // enlarged (pulsing)

    // Where m_GoldTransform was on the counter's first frame (an interface point is a
    // screen pixel, CommonFunction::GetElementPosition); read by the coin shower. Taken
    // again when the screen changes size (a desktop window resized), since pixels of the
    // old size would send the coins astray.
    static inline glm::vec3 GoldTransform{0.0f};

    void OnHighLight(const std::any& obj);
    void OnLayer(const std::any& obj);
    // Bound to the counter's button: only a click sound.
    void Btn_AdGold();

  protected:
    void OnCreated() override;
    void OnStart() override;
    void Update() override;
    void RegistEvent() override;
    void RemoveEvent() override;

  private:
    void Shrink();
    void RecordTarget();

    int m_screenW = 0, m_screenH = 0;  // the screen GoldTransform was taken on
};
