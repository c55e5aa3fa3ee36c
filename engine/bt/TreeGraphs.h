// TreeGraphs: where trees find graphs by name and where read graphs are kept. Names are
// resolved by the resolver the game installs (its resource loader, which knows graphs by
// id); without one a name is a load path below the resource roots ("TreeGraph/" is put in
// front of a name without "/"). A graph is read once per asset and kept while any tree
// holds it; a refused graph writes its one log line when it is read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/CompiledGraph.h"
#include "engine/core/Expected.h"

namespace engine::bt {

class TreeGraphs {
  public:
    using Resolver = std::function<std::shared_ptr<const TreeGraphAsset>(const std::string& name)>;

    // An empty resolver brings back the default (the asset loader).
    static void SetResolver(Resolver resolver);
    // The graph of that name, or null (nothing is logged; callers say what was missing).
    static std::shared_ptr<const TreeGraphAsset> Find(const std::string& name);

    // The graph read into runtime form; never null. A refused graph is logged once, as
    // `behaviour-tree graph "<load path>" (<file>): <problem>`, and reads !ok().
    static std::shared_ptr<const CompiledGraph> Compile(
        const std::shared_ptr<const TreeGraphAsset>& graph);

    // A graph from JSON text, for tests and tools.
    static Expected<std::shared_ptr<const TreeGraphAsset>> FromText(std::string loadPath,
                                                                    std::string_view text);

    // The default resolver and an empty cache (tests).
    static void Reset();
};

}  // namespace engine::bt
