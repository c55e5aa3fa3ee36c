/*
 * Joins the recipe lists of the six areas into one list and turns a single recipe into pixels. The
 * list is built on the first request and then kept, so references to its entries stay valid.
 * Painting shares no state: each call uses a new, empty painter.
 */
#include "tools/sprites/SpriteSets.h"

#include "tools/sprites/BattleSprites.h"
#include "tools/sprites/FlowSprites.h"
#include "tools/sprites/GoldSprites.h"
#include "tools/sprites/InterfaceSprites.h"
#include "tools/sprites/LookSprites.h"
#include "tools/sprites/SettingSprites.h"

namespace tools {
namespace {

// One line per area's set; the order is the order of the sheet.
std::vector<SpriteRecipe> Gather() {
    std::vector<SpriteRecipe> all;
    for (auto set : {&BattleSprites::Recipes, &InterfaceSprites::Recipes, &FlowSprites::Recipes,
                     &GoldSprites::Recipes, &SettingSprites::Recipes, &LookSprites::Recipes}) {
        // The list returned by set() lives until the loop ends, so its entries can be moved out.
        for (SpriteRecipe& r : set()) all.push_back(std::move(r));
    }
    return all;
}

}  // namespace

const std::vector<SpriteRecipe>& SpriteSets::All() {
    static const std::vector<SpriteRecipe> recipes = Gather();
    return recipes;
}

std::vector<std::uint8_t> SpriteSets::Paint(const SpriteRecipe& recipe) {
    SpritePainter painter(recipe.width, recipe.height);
    recipe.paint(painter);
    return painter.Rgba();
}

}  // namespace tools
