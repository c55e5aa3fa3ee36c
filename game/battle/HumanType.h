// HumanType: the kind of a building and of the soldiers it sends. Defence soldiers add
// two to a friendly building, attack soldiers take two from a hostile one.
#pragma once

enum class HumanType {
    Noirmal = 0,
    Defense = 1,
    Attack = 2,
};
