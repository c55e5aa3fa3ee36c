// BattleComponents: the field tables of the battle's scene components (buildings,
// towers, labels, obstacles, links and their arrow strips, soldiers, figures and parts,
// the strength bar), under the names templates use.
#pragma once

class BattleComponents {
  public:
    static void Register();
};
