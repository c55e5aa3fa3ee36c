// Graph lookup by name and the cache of read graphs. The cache holds graphs weakly, keyed
// by the asset, and reads a graph again once the task registry or the resolver changed.
#include "engine/bt/TreeGraphs.h"

#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/bt/GraphBuilder.h"
#include "engine/core/Log.h"

namespace engine::bt {
namespace {

struct Entry {
    const TreeGraphAsset* asset = nullptr;
    std::weak_ptr<const TreeGraphAsset> alive;
    std::weak_ptr<const CompiledGraph> compiled;
    std::uint64_t registryGeneration = 0;
    std::uint64_t resolverGeneration = 0;
};

struct State {
    TreeGraphs::Resolver resolver;
    std::uint64_t resolverGeneration = 0;
    std::vector<Entry> cache;
};

State& S() {
    static State s;
    return s;
}

std::shared_ptr<const TreeGraphAsset> FromLoader(const std::string& name) {
    const std::string loadPath = name.find('/') == std::string::npos ? "TreeGraph/" + name : name;
    // Looked for first, so a missing graph is the caller's one log line, not the loader's.
    if (!AssetLoader::FindFile(loadPath, AssetKind::TreeGraph)) return nullptr;
    return AssetLoader::LoadTreeGraph(loadPath);
}

}  // namespace

void TreeGraphs::SetResolver(Resolver resolver) {
    S().resolver = std::move(resolver);
    ++S().resolverGeneration;
}

std::shared_ptr<const TreeGraphAsset> TreeGraphs::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    return S().resolver ? S().resolver(name) : FromLoader(name);
}

std::shared_ptr<const CompiledGraph> TreeGraphs::Compile(
    const std::shared_ptr<const TreeGraphAsset>& graph) {
    auto& cache = S().cache;
    const std::uint64_t registry = TaskRegistry::Instance().generation();
    const std::uint64_t resolver = S().resolverGeneration;
    for (auto& e : cache)
        if (e.asset == graph.get() && !e.alive.expired() && e.registryGeneration == registry &&
            e.resolverGeneration == resolver)
            if (auto compiled = e.compiled.lock()) return compiled;

    auto compiled = GraphBuilder::Read(graph);
    if (!compiled->ok()) {
        std::string line = "behaviour-tree graph \"" + compiled->name() + "\"";
        if (!compiled->file().empty()) line += " (" + compiled->file() + ")";
        Log::Error(line + ": " + compiled->error());
    }
    // Dead entries go before the table grows, so it stays as long as the graphs in use.
    std::erase_if(cache, [](const Entry& e) { return e.alive.expired() || e.compiled.expired(); });
    std::erase_if(cache, [&](const Entry& e) { return e.asset == graph.get(); });
    cache.push_back(Entry{graph.get(), graph, compiled, registry, resolver});
    return compiled;
}

Expected<std::shared_ptr<const TreeGraphAsset>> TreeGraphs::FromText(std::string loadPath,
                                                                     std::string_view text) {
    return GraphBuilder::Parse(std::move(loadPath), text);
}

void TreeGraphs::Reset() {
    S().resolver = nullptr;
    ++S().resolverGeneration;
    S().cache.clear();
}

}  // namespace engine::bt
