// LevelEditorAutomation: the level editor on the automation interface: the `editor`
// command (open, load, select, set, add, delete, move, undo, redo, save, saveas, play,
// edit, speed) works the panel through the same operations as its buttons and touches,
// and the `editor` state section shows the loaded level, the selection and its fields,
// the history and the level list (docs/automation.md). The `devtools` command adds the
// developer overlay's components by their registered names, as the launcher does, and
// presses the overlay's buttons; its state section lists the buttons drawn.
#pragma once

class LevelEditorAutomation {
  public:
    static void Install();
};
