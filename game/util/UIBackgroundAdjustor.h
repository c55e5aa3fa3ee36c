// UIBackgroundAdjustor: a background adjuster templates carry: it records the screen size
// when created; its scaling operations are kept for the templates and change nothing
// (CanvasFullScreen and BackgroundFullScreen do the sizing).
#pragma once

#include "game/framework/MyBehaviour.h"

enum class AdjustResourceType { AdjustResourceType_Bg = 0, AdjustResourceType_Item = 1 };
enum class AdjustMode {
    AdjustMode_Scale_Height = 0,
    AdjustMode_Scale_Width = 1,
    AdjustMode_Scale = 2,
    AdjustMode_Size_Height = 3,
    AdjustMode_Size_Width = 4,
    AdjustMode_Size_All = 5,
};

class UIBackgroundAdjustor : public MyBehaviour {
  public:
    float standard_width = 1280.0f;
    float standard_height = 720.0f;
    float device_width = 0.0f;
    float device_height = 0.0f;
    bool needUniformScale = true;
    AdjustResourceType resourceType = AdjustResourceType::AdjustResourceType_Bg;
    AdjustMode adjustMode = AdjustMode::AdjustMode_Scale;

    void setScale() {}
    void SetBackgroundSize() {}
    void SetBackgroundScale() {}
    void setItemScale() {}

  protected:
    void OnCreated() override;
};
