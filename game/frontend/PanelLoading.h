// PanelLoading: the start-up loading screen (template "PanelLoading" in the Loading layer):
// a bar that fills by a tenth each frame, or to the value of "PanelLoadingAddProgress",
// and the screen goes once it is full (about ten frames).
#pragma once

#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/framework/MyBehaviour.h"

class PanelLoading : public MyBehaviour {
  public:
    static constexpr const char* AddProgress = "PanelLoadingAddProgress";
    static constexpr const char* Finish = "PanelLoadingFinish";

    engine::Ref<engine::Image> I_Progress;  // filled 0 to 1

    // The start-up's call: instances the loading screen in the Loading layer; null when
    // the template is missing.
    static PanelLoading* Create();

    void OnEventAddProgress(const std::any& obj);
    void OnEventFinish(const std::any& obj);

  protected:
    void OnCreated() override;
    void RegistEvent() override;
    void RemoveEvent() override;

  private:
    void Step();
};
