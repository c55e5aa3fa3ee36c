// The one list of stock task types and their fields.
#include "engine/bt/StockTasks.h"

#include "engine/bt/Inverter.h"
#include "engine/bt/Parallel.h"
#include "engine/bt/RandomSelector.h"
#include "engine/bt/Repeater.h"
#include "engine/bt/Selector.h"
#include "engine/bt/Sequence.h"
#include "engine/bt/SubTree.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/UntilFailure.h"
#include "engine/bt/UntilSuccess.h"
#include "engine/bt/Wait.h"

namespace engine::bt {

// Ties each stock type name to its C++ class, and each field name to the member that holds its
// value, through calls chained onto the registration.
void StockTasks::Register(TaskRegistry& registry) {
    registry.Register<Sequence>("Sequence");
    registry.Register<Selector>("Selector");
    // The names follow the values of Policy, All = 0 and One = 1, so a name's position equals its
    // value.
    registry.Register<Parallel>("Parallel").Enum("policy", &Parallel::policy, {"All", "One"});
    registry.Register<RandomSelector>("RandomSelector").Field("weights", &RandomSelector::weights);
    // With neither field set, count stays 0 and endOnFailure false, which repeats the child
    // without end.
    registry.Register<Repeater>("Repeater")
        .Field("count", &Repeater::count)
        .Field("endOnFailure", &Repeater::endOnFailure);
    registry.Register<Inverter>("Inverter");
    registry.Register<UntilSuccess>("UntilSuccess");
    registry.Register<UntilFailure>("UntilFailure");
    registry.Register<Wait>("Wait")
        .Field("duration", &Wait::duration)
        .Field("randomWait", &Wait::randomWait)
        .Field("randomWaitMin", &Wait::randomWaitMin)
        .Field("randomWaitMax", &Wait::randomWaitMax);
    // The string given to InlinesGraph is the name of the field registered just before it, so
    // renaming one means renaming both.
    registry.Register<SubTree>("SubTree")
        .Field("graph", &SubTree::graph)
        .Required()
        .InlinesGraph("graph");
}

}  // namespace engine::bt
