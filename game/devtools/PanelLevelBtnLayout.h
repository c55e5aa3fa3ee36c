// PanelLevelBtnLayout: fills the level editor's template with its controls: the field
// groups of a building and of an obstacle (EditorField and EditorToggle instances named
// after the record fields they edit) and the rows of buttons (EditorButton instances
// named after their handlers), and wires each to the panel.
#pragma once

class PanelLevelBtn;

class PanelLevelBtnLayout {
  public:
    // False (with a log line) when a part of the template or a widget template is missing.
    static bool Build(PanelLevelBtn& panel);
};
