// Reading graph documents and building tasks from them. Reading walks the node list from
// the root (each node placed once: a node met again on the way down is a cycle, a node
// met again elsewhere has two parents), reads sub-trees in place through TreeGraphs::Find
// (refusing a graph that is already being read), merges the declared variables, and then
// builds every task once as a probe, so a field, a child count or a task's own set-up check
// that fails refuses the graph here, with one message, rather than in each tree.
//
// Sections: [values] JSON to field values, [fields] field tables, [reading], [building].
#include "engine/bt/GraphBuilder.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/assets/TreeGraphAsset.h"
#include "engine/core/JsonText.h"
#include "engine/bt/Composite.h"
#include "engine/bt/ParentTask.h"
#include "engine/bt/TreeGraphs.h"

namespace engine::bt {

using nlohmann::json;

namespace {

// Turns a graph document into a CompiledGraph, and that into a tree's tasks. Read hands the asset
// to a Reader: ReadGraph indexes one document's nodes by id, and Place copies them depth first
// into one flat list, calling ReadGraph again where a node stands for a sub-tree. Build makes one
// task per entry at the same index, fills it through its type's field table and links parents to
// children by index. A problem travels up as text, each level putting its own place in front.
// Nodes point into the JSON of their assets, so the assets travel with them.
std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Static, so the reference outlives the call. Build passes it for a node without "fields", which
// lets the test for required fields run on such a node too.
const json& EmptyObject() {
    static const json empty = json::object();
    return empty;
}

// "a string", "a number" ...: what a value was, for "expected X, got Y".
std::string Got(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true or false";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        case json::value_t::discarded:
            return "nothing";
        // Integers and fractions both land here, so 2.5 where a whole number is wanted reads
        // "expected a whole number, got a number".
        default:
            return "a number";
    }
}

// --- [values] -----------------------------------------------------------------------------

bool WholeNumber(const json& j, int& out) {
    // Both limits of int are exact as doubles, so the comparisons below are exact at the edges:
    // 2147483647 passes and 2147483648 does not. A number written 3.0 counts as 3, while 3.5 is
    // refused. `out` is written only on success.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (j.is_number_integer()) {
        const double d =
            j.is_number_unsigned() ? double(j.get<std::uint64_t>()) : double(j.get<std::int64_t>());
        if (d < lo || d > hi) return false;
        out = j.is_number_unsigned() ? int(j.get<std::uint64_t>()) : int(j.get<std::int64_t>());
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined.
        if (!std::isfinite(d) || std::floor(d) != d || d < lo || d > hi) return false;
        out = int(d);
        return true;
    }
    return false;
}

bool Number(const json& j, float& out) {
    if (!j.is_number()) return false;
    const float f = static_cast<float>(j.get<double>());
    // Tested after narrowing, not before: 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

template <int N>
bool Numbers(const json& j, glm::vec<N, float>& out) {
    // The length must match exactly. A bad item further on leaves the earlier ones already written
    // to `out`, so a caller must not use it after false.
    if (!j.is_array() || j.size() != N) return false;
    for (int i = 0; i < N; ++i)
        if (!Number(j[std::size_t(i)], out[i])) return false;
    return true;
}

std::string EnumChoices(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// Takes a choice by its exact name or by its index. With names A, B, C, "B" gives 1, the number 2
// gives 2, and 3 or "b" is refused.
bool EnumValue(const json& j, const std::vector<std::string>& names, int& out) {
    if (j.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get_ref<const std::string&>()) return out = int(i), true;
        return false;
    }
    // WholeNumber has written `out` before the index is compared, so after false it may hold an
    // index past the names.
    return WholeNumber(j, out) && out >= 0 && std::size_t(out) < names.size();
}

// A plain field's value; the problem as a phrase, or "".
std::string ReadValue(const TaskField& f, const json& j, TaskFieldValue& out) {
    // Reads a list with `read`, which returns whether an item was good and its value. The first
    // bad item ends it with a message carrying the index, counted from 0; an empty list is
    // accepted.
    const auto listOf = [&](auto read, const char* what) -> std::string {
        if (!j.is_array()) return std::string("expected a list of ") + what + ", got " + Got(j);
        using Item = std::decay_t<decltype(read(j).second)>;
        // The item type comes from the reader's pair without calling it, and so settles which kind
        // of vector `out` receives.
        std::vector<Item> items;
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto [ok, item] = read(j[i]);
            if (!ok)
                return "item " + std::to_string(i) + ": expected " + what + ", got " + Got(j[i]);
            items.push_back(std::move(item));
        }
        // Assigned only after the last item has passed, so a list with a bad item leaves `out` as
        // it was.
        out = std::move(items);
        return {};
    };
    const auto whole = [](const json& v) {
        int i = 0;
        // The pair's constructor takes `i` by reference and copies it after both arguments are
        // evaluated, so it sees the value WholeNumber wrote. The readers below rely on the same.
        return std::pair<bool, int>(WholeNumber(v, i), i);
    };
    const auto number = [](const json& v) {
        float x = 0;
        return std::pair<bool, float>(Number(v, x), x);
    };
    const auto text = [](const json& v) {
        return std::pair<bool, std::string>(v.is_string(),
                                            v.is_string() ? v.get<std::string>() : std::string());
    };
    switch (f.type) {
        case TaskFieldType::Bool:
            if (!j.is_boolean()) return "expected true or false, got " + Got(j);
            out = j.get<bool>();
            return {};
        case TaskFieldType::Int: {
            int i = 0;
            if (!WholeNumber(j, i)) return "expected a whole number, got " + Got(j);
            out = i;
            return {};
        }
        case TaskFieldType::Float: {
            float x = 0;
            if (!Number(j, x)) return "expected a number, got " + Got(j);
            out = x;
            return {};
        }
        case TaskFieldType::String:
            if (!j.is_string()) return "expected a string, got " + Got(j);
            out = j.get<std::string>();
            return {};
        case TaskFieldType::Vector2: {
            glm::vec2 v{};
            if (!Numbers<2>(j, v)) return "expected a list of 2 numbers, got " + Got(j);
            out = v;
            return {};
        }
        case TaskFieldType::Vector3: {
            glm::vec3 v{};
            if (!Numbers<3>(j, v)) return "expected a list of 3 numbers, got " + Got(j);
            out = v;
            return {};
        }
        case TaskFieldType::IntList:
            return listOf(whole, "whole numbers");
        case TaskFieldType::FloatList:
            return listOf(number, "numbers");
        case TaskFieldType::StringList:
            return listOf(text, "strings");
        case TaskFieldType::Enum: {
            int i = 0;
            if (!EnumValue(j, f.enumNames, i))
                return "expected one of " + EnumChoices(f.enumNames) + ", got " + Got(j);
            out = i;
            return {};
        }
        case TaskFieldType::EnumList: {
            const auto one = [&](const json& v) {
                int i = 0;
                return std::pair<bool, int>(EnumValue(v, f.enumNames, i), i);
            };
            // Kept in a local string because listOf receives only a pointer to its characters.
            const std::string what = "one of " + EnumChoices(f.enumNames);
            return listOf(one, what.c_str());
        }
        // ApplyField handles these two kinds itself and does not pass them on to here.
        case TaskFieldType::Shared:
        case TaskFieldType::Records:
            break;
    }
    return "this field type is not read from graphs";
}

// A variable's start value (or a Shared field's own value).
std::string ReadLiteral(VariableType type, const json& j, SharedVariable& into) {
    // The result of Set is not looked at in the cases below, so `type` must be the type `into` was
    // made with. On a problem `into` keeps the value it had.
    switch (type) {
        case VariableType::Bool:
            if (!j.is_boolean()) return "expected true or false, got " + Got(j);
            into.Set(j.get<bool>());
            return {};
        case VariableType::Int: {
            int i = 0;
            if (!WholeNumber(j, i)) return "expected a whole number, got " + Got(j);
            into.Set(i);
            return {};
        }
        case VariableType::Float: {
            float x = 0;
            if (!Number(j, x)) return "expected a number, got " + Got(j);
            into.Set(x);
            return {};
        }
        case VariableType::String:
            if (!j.is_string()) return "expected a string, got " + Got(j);
            into.Set(j.get<std::string>());
            return {};
        case VariableType::Vector3: {
            glm::vec3 v{};
            if (!Numbers<3>(j, v)) return "expected a list of 3 numbers, got " + Got(j);
            into.Set(v);
            return {};
        }
        case VariableType::Object:
        case VariableType::Tree:
        case VariableType::Graph:
            // References are made at run time; a graph can only say "none yet".
            if (!j.is_null())
                return std::string("a ") + VariableTypeName(type) + " value starts as null, got " +
                       Got(j);
            return {};
    }
    return "unknown variable type";
}

// --- [fields] -----------------------------------------------------------------------------

const TaskField* FindField(const std::vector<TaskField>& table, std::string_view name) {
    for (const auto& f : table)
        if (f.name == name) return &f;
    return nullptr;
}

// What filling fields needs besides the task: the variables a field may name, and the list that
// collects each field bound to one. The collected pointers lead into the tasks, so they are good
// only as long as the tasks live.
struct FieldContext {
    const std::vector<std::shared_ptr<SharedVariable>>& declared;
    std::vector<SharedField*>& bound;
};

// Declared ahead because the two functions call each other: a Records field applies a whole table
// to each of its entries, and those may hold records again.
std::string ApplyFields(const std::vector<TaskField>& table, const json& object, void* owner,
                        FieldContext& ctx);

// Writes one JSON value into the field `f` of `owner`, the task or record the table describes.
// Shared fields and record lists are handled here; the remaining kinds go through ReadValue.
// Returns the problem, or an empty string.
std::string ApplyField(const TaskField& f, const json& j, void* owner, FieldContext& ctx) {
    if (f.type == TaskFieldType::Shared) {
        SharedField& field = f.shared(owner);
        // No literal that ReadLiteral accepts is an object, so an object here can only mean a
        // reference to a variable. Other values go into the variable the field holds itself.
        if (j.is_object()) {
            if (j.size() != 1 || !j.contains("var") || !j["var"].is_string() ||
                j["var"].get_ref<const std::string&>().empty())
                return "a variable is written {\"var\": \"<name>\"}";
            const std::string& name = j["var"].get_ref<const std::string&>();
            const SharedVariable* declared = nullptr;
            // The reader keeps one variable per name, so there is at most one match and the loop
            // needs no early exit.
            for (const auto& v : ctx.declared)
                if (v->name() == name) declared = v.get();
            if (!declared)
                return "names the variable " + Quote(name) + ", which the graph does not declare";
            // The types must be the same; nothing is converted, so an Int variable cannot feed a
            // Float field.
            if (declared->type() != f.variableType)
                return "names the variable " + Quote(name) + ", which is " +
                       VariableTypeName(declared->type()) + ", not " +
                       VariableTypeName(f.variableType);
            field.BindTo(name);
            // Collected so that the caller can reach every field that names a variable without
            // walking the field tables again.
            ctx.bound.push_back(&field);
            return {};
        }
        return ReadLiteral(f.variableType, j, *field.variable());
    }
    if (f.type == TaskFieldType::Records) {
        if (!j.is_array()) return "expected a list of objects, got " + Got(j);
        // Sized once, before any entry is filled: a Shared field inside a record puts its address
        // into ctx.bound, and a later resize could move it.
        f.resizeRecords(owner, j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string e = ApplyFields(f.recordFields, j[i], f.record(owner, i), ctx);
            // Places pile up from the inside out, as in: field "steps": entry 1: field "time":
            // expected a number, got a string.
            if (!e.empty()) return "entry " + std::to_string(i) + ": " + e;
        }
        return {};
    }
    TaskFieldValue value;
    std::string e = ReadValue(f, j, value);
    // Set only when the value was read without a problem, so a task does not receive a half-read
    // one.
    if (e.empty()) f.set(owner, value);
    return e;
}

std::string ApplyFields(const std::vector<TaskField>& table, const json& object, void* owner,
                        FieldContext& ctx) {
    if (!object.is_object()) return "expected an object of fields, got " + Got(object);
    // The document drives this pass, so a misspelt field is an error instead of being passed over.
    // The JSON object iterates by sorted key, so fields are applied in that order and not as
    // written; setters must not depend on each other.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const TaskField* f = FindField(table, it.key());
        if (!f) return "unknown field " + Quote(it.key());
        std::string e = ApplyField(*f, it.value(), owner, ctx);
        if (!e.empty()) return "field " + Quote(it.key()) + ": " + e;
    }
    // Runs after the pass above, so a misspelt required field is reported as unknown rather than
    // as missing. A field that is absent and not required keeps what the task's constructor gave
    // it.
    for (const auto& f : table)
        if (f.required && !object.contains(f.name)) return "field " + Quote(f.name) + " is missing";
    return {};
}

// --- [reading] ----------------------------------------------------------------------------

std::string GraphKey(const TreeGraphAsset& g) { return g.file().empty() ? g.loadPath() : g.file(); }

// Compares with AbortTypeName, so the names accepted in graphs stay those that function returns.
// `out` is left alone when none fits.
bool AbortFromName(const std::string& name, AbortType& out) {
    for (AbortType t :
         {AbortType::None, AbortType::Self, AbortType::LowerPriority, AbortType::Both})
        if (name == AbortTypeName(t)) return out = t, true;
    return false;
}

// Names the first key outside `allowed` and lists the allowed ones, or returns an empty string.
// Without it a node with "childern" would be read as a node without children.
template <std::size_t N>
std::string UnknownKey(const json& object, const char* const (&allowed)[N]) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) {
            std::string list;
            for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            return "unknown key " + Quote(it.key()) + " (expected " + list + ")";
        }
    }
    return {};
}

// Holds the state of one Read. The three lists are shared by the outer graph and all sub-trees
// read in, so a node index counts across documents. After a failure they hold a partial graph and
// must be dropped.
struct Reader {
    std::vector<CompiledGraph::Node> nodes;
    std::vector<std::shared_ptr<SharedVariable>> variables;
    std::vector<std::shared_ptr<const TreeGraphAsset>> sources;

    // Reads one graph document into the output; returns the index of its root node.
    Expected<int> ReadGraph(const std::shared_ptr<const TreeGraphAsset>& asset, int depth);

  private:
    // Bookkeeping for a single document. Each ReadGraph call has its own, because ids need to be
    // unique only within one document and a sub-tree may use the same numbers again.
    struct Graph {
        std::string name;
        // Every node of the document, placed or not; the pointers lead into the asset's JSON.
        std::unordered_map<int, const json*> byId;
        std::unordered_map<int, int> parentOf;  // placed nodes: id -> parent id (-1 for the root)
        std::vector<int> path;                  // ids from the root down to the node being placed
    };

    Expected<void> ReadVariables(const json& list, const std::string& graph);
    Expected<int> Place(Graph& g, int id, int depth);

    // This list and the next are pushed and popped together, so one index serves both.
    std::vector<std::string> keys_;   // graphs being read, outermost first
    std::vector<std::string> names_;  // their load paths
    std::unordered_map<std::string, std::string>
        declaredIn_;  // variable -> graph declaring it first
};

Expected<int> Reader::ReadGraph(const std::shared_ptr<const TreeGraphAsset>& asset, int depth) {
    // The nodes keep raw pointers into this document's JSON, so the asset must be held as long as
    // they are.
    sources.push_back(asset);
    // A graph is known by its file when it has one, so a file reached under two load paths still
    // counts as the same graph in the recursion test.
    keys_.push_back(GraphKey(*asset));
    names_.push_back(asset->loadPath());
    // Pops both lists on every way out, failures included. A graph must leave them when its
    // reading ends, since using one sub-tree twice side by side is allowed and only nesting it in
    // itself is not.
    struct Leave {
        Reader& r;
        ~Leave() {
            r.keys_.pop_back();
            r.names_.pop_back();
        }
    } leave{*this};

    const json& doc = asset->root();
    if (!doc.is_object()) return Fail("a graph is a JSON object");
    static const char* const kGraphKeys[] = {"nodes", "root", "variables", "description"};
    if (std::string e = UnknownKey(doc, kGraphKeys); !e.empty()) return Fail(e);
    // Read before the nodes are placed, and so before any sub-tree's variables; this order is what
    // gives the outer graph's start values precedence.
    if (doc.contains("variables"))
        if (auto v = ReadVariables(doc["variables"], asset->loadPath()); !v) return Fail(v.error());

    const json* list = doc.contains("nodes") ? &doc["nodes"] : nullptr;
    if (!list || !list->is_array() || list->empty())
        return Fail("a graph needs a list \"nodes\" of at least one node");
    Graph g;
    g.name = asset->loadPath();
    int firstId = 0;
    static const char* const kNodeKeys[] = {"id",     "type",  "name",   "children",
                                            "fields", "abort", "comment"};
    // Every node is checked and indexed before one is placed, because a child may stand later in
    // the list than its parent. Place relies on this pass: it reads "type" and "name" without
    // testing them.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& node = (*list)[i];
        const std::string at = "nodes[" + std::to_string(i) + "]";
        if (!node.is_object()) return Fail(at + ": a node is an object, got " + Got(node));
        if (std::string e = UnknownKey(node, kNodeKeys); !e.empty()) return Fail(at + ": " + e);
        int id = 0;
        if (!node.contains("id") || !WholeNumber(node["id"], id))
            return Fail(at + ": \"id\" must be a whole number");
        if (!g.byId.emplace(id, &node).second)
            return Fail("node " + std::to_string(id) + " appears twice");
        if (!node.contains("type") || !node["type"].is_string())
            return Fail("node " + std::to_string(id) + ": \"type\" must name a task type");
        if (node.contains("name") && !node["name"].is_string())
            return Fail("node " + std::to_string(id) + ": \"name\" must be a string");
        if (i == 0) firstId = id;
    }
    // Without a "root" key the first node listed is the root; with one, WholeNumber overwrites
    // this id.
    int rootId = firstId;
    if (doc.contains("root") && (!WholeNumber(doc["root"], rootId) || !g.byId.count(rootId)))
        return Fail("\"root\" must be the id of a node");
    // The root's -1 does not get into a message: the root stays on g.path throughout, so a child
    // that names it is reported as a cycle before parentOf is consulted.
    g.parentOf[rootId] = -1;
    g.path.push_back(rootId);
    auto root = Place(g, rootId, depth);
    if (!root) return root;
    // A node nothing leads to is a link forgotten, not a spare.
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The first pass has shown each id to be a whole number that fits an int, so a plain get
        // agrees with it, for 3.0 as for 3.
        const int id = (*list)[i]["id"].get<int>();
        if (!g.parentOf.count(id))
            return Fail("node " + std::to_string(id) + " is not reached from the root");
    }
    return root;
}

Expected<void> Reader::ReadVariables(const json& list, const std::string& graph) {
    if (!list.is_array()) return Fail("\"variables\" must be a list, got " + Got(list));
    static const char* const kVariableKeys[] = {"name", "type", "value"};
    // Covers this document alone: a name declared twice here is an error, while the same name in
    // another graph is merged below.
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        const std::string at = "variables[" + std::to_string(i) + "]";
        if (!v.is_object()) return Fail(at + ": a variable is an object, got " + Got(v));
        if (std::string e = UnknownKey(v, kVariableKeys); !e.empty()) return Fail(at + ": " + e);
        if (!v.contains("name") || !v["name"].is_string() ||
            v["name"].get_ref<const std::string&>().empty())
            return Fail(at + ": \"name\" must be a non-empty string");
        const std::string name = v["name"].get<std::string>();
        VariableType type{};
        if (!v.contains("type") || !v["type"].is_string() ||
            !VariableTypeFromName(v["type"].get<std::string>(), type))
            return Fail(
                "variable " + Quote(name) +
                ": \"type\" must be one of Bool, Int, Float, String, Vector3, Object, Tree, Graph");
        for (const auto& s : seen)
            if (s == name) return Fail("variable " + Quote(name) + " is declared twice");
        seen.push_back(name);
        // Made and given its value even if it is then merged away, so a bad start value in a
        // sub-tree still refuses the graph. Without "value" it keeps what SharedVariable starts
        // with.
        auto variable = std::make_shared<SharedVariable>(name, type);
        if (v.contains("value"))
            if (std::string e = ReadLiteral(type, v["value"], *variable); !e.empty())
                return Fail("variable " + Quote(name) + ": " + e);
        // An outer `speed` Int 3 and a sub-tree's `speed` Int 5 leave one variable holding 3; a
        // Float in the sub-tree would be refused. Between two sub-trees the one read first wins.
        bool merged = false;
        for (const auto& existing : variables) {
            if (existing->name() != name) continue;
            // The same variable declared by a graph and its sub-tree is one variable; the
            // outer graph's start value wins.
            if (existing->type() != type)
                return Fail("variable " + Quote(name) + " is " + VariableTypeName(type) +
                            " here but " + VariableTypeName(existing->type()) + " in graph " +
                            Quote(declaredIn_[name]));
            merged = true;
        }
        if (!merged) {
            variables.push_back(std::move(variable));
            declaredIn_[name] = graph;
        }
    }
    return {};
}

// Appends node `id`, then its children depth first, and returns its index. Thus a parent stands
// before its descendants: if 1 has children 2 and 3, and 2 has child 4, the list is 1, 2, 4, 3 and
// node 1 holds child indexes 1 and 3. The caller must have checked that `id` is in g.byId and have
// put it in g.parentOf and g.path.
Expected<int> Reader::Place(Graph& g, int id, int depth) {
    // Depth runs on through sub-trees, so this limit also bounds the recursion between Place and
    // ReadGraph. The root has depth 0, so kMaxDepth levels fit.
    if (depth >= GraphBuilder::kMaxDepth)
        return Fail("node " + std::to_string(id) + " lies deeper than " +
                    std::to_string(GraphBuilder::kMaxDepth) + " levels");
    if (nodes.size() >= GraphBuilder::kMaxNodes)
        return Fail("more than " + std::to_string(GraphBuilder::kMaxNodes) +
                    " nodes with the sub-trees read in");
    const json& node = *g.byId.at(id);
    const std::string typeName = node["type"].get<std::string>();
    const std::string where = "node " + std::to_string(id) + " (" + typeName + ")";
    auto type = TaskRegistry::Instance().Find(typeName);
    if (!type) return Fail("node " + std::to_string(id) + ": unknown task type " + Quote(typeName));

    // An index and not a reference, because placing the children grows `nodes` and may move its
    // entries. For the same reason the entry is looked up again at each use below.
    const int index = static_cast<int>(nodes.size());
    {
        CompiledGraph::Node n;
        n.info.id = id;
        n.info.label = node.contains("name") ? node["name"].get<std::string>() : typeName;
        n.info.typeName = typeName;
        n.info.graph = g.name;
        n.info.depth = depth;
        n.type = type;
        if (node.contains("abort")) {
            if (!node["abort"].is_string() ||
                !AbortFromName(node["abort"].get<std::string>(), n.abort))
                return Fail(where + ": \"abort\" must be one of None, Self, LowerPriority, Both");
        }
        // Whether this is an object is not tested here; ApplyFields does that when the task is
        // built.
        if (node.contains("fields")) n.fields = &node["fields"];
        nodes.push_back(std::move(n));
    }

    std::vector<int> childIds;
    if (node.contains("children")) {
        const json& children = node["children"];
        if (!children.is_array()) return Fail(where + ": \"children\" must be a list of node ids");
        for (const json& c : children) {
            int cid = 0;
            if (!WholeNumber(c, cid))
                return Fail(where + ": \"children\" must be a list of node ids");
            childIds.push_back(cid);
        }
    }

    // A type with this field set stands for another graph, whose root becomes the node's only
    // child.
    if (!type->inlinesGraphField.empty()) {
        if (!childIds.empty())
            return Fail(where + ": a sub-tree takes no children (its graph is its child)");
        const json* fields = nodes[std::size_t(index)].fields;
        const std::string& key = type->inlinesGraphField;
        if (!fields || !fields->is_object() || !fields->contains(key) ||
            !(*fields)[key].is_string() || (*fields)[key].get_ref<const std::string&>().empty())
            return Fail(where + ": field " + Quote(key) + " must name a graph");
        const std::string subName = (*fields)[key].get<std::string>();
        auto sub = TreeGraphs::Find(subName);
        if (!sub) return Fail(where + ": no graph named " + Quote(subName));
        const std::string subKey = GraphKey(*sub);
        // Any graph still being read would contain itself if it were read again. The last key is
        // the graph this node belongs to, which gets a message of its own.
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            if (keys_[k] != subKey) continue;
            if (k + 1 == keys_.size())
                return Fail(where + ": the sub-tree names its own graph " + Quote(subName));
            std::string chain;
            // If A holds B and B names A again, the match is at k = 0 and the text reads "A" ->
            // "B" -> "A".
            for (std::size_t m = k; m < names_.size(); ++m) chain += Quote(names_[m]) + " -> ";
            return Fail(where + ": sub-trees recurse: " + chain + Quote(sub->loadPath()));
        }
        auto subRoot = ReadGraph(sub, depth + 1);
        if (!subRoot)
            return Fail(where + ": in sub-tree graph " + Quote(sub->loadPath()) + ": " +
                        subRoot.error());
        // The sub-tree's nodes went into the same list, so its root index is used as it is.
        nodes[std::size_t(index)].children.push_back(*subRoot);
        return index;
    }

    for (int cid : childIds) {
        if (!g.byId.count(cid))
            return Fail(where + ": child " + std::to_string(cid) + " is not a node of the graph");
        // Tested before parentOf, since a node on the path has a parent recorded too and a cycle
        // would otherwise be reported as two parents.
        for (int onPath : g.path)
            if (onPath == cid) {
                std::string cycle = "a cycle: node ";
                bool from = false;
                for (int p : g.path) {
                    // Starts the text at the repeated node: with path 1, 2, 3 and node 3 naming 2,
                    // it reads "node 2 -> 3 -> 2" and leaves out 1.
                    from = from || p == cid;
                    if (from) cycle += std::to_string(p) + " -> ";
                }
                return Fail(cycle + std::to_string(cid));
            }
        // Catches a node listed twice by the same parent as well, since the first listing has
        // already recorded it.
        if (auto placed = g.parentOf.find(cid); placed != g.parentOf.end())
            return Fail("node " + std::to_string(cid) + " is a child of both node " +
                        std::to_string(placed->second) + " and node " + std::to_string(id));
        g.parentOf[cid] = id;
        g.path.push_back(cid);
        auto child = Place(g, cid, depth + 1);
        g.path.pop_back();
        if (!child) return child;
        nodes[std::size_t(index)].children.push_back(*child);
    }
    return index;
}

// Ids are unique only within a document, so a node that came from a sub-tree is named together
// with its graph.
std::string Where(const CompiledGraph& graph, const CompiledGraph::Node& node) {
    std::string where = "node " + std::to_string(node.info.id) + " (" + node.info.typeName + ")";
    if (node.info.graph != graph.name()) where += " of sub-tree graph " + Quote(node.info.graph);
    return where;
}

}  // namespace

// --- [building] ---------------------------------------------------------------------------

std::shared_ptr<const CompiledGraph> GraphBuilder::Read(
    const std::shared_ptr<const TreeGraphAsset>& graph) {
    // The result is never null: a refusal is an object whose error_ is set, and ok() reads just
    // that.
    auto out = std::make_shared<CompiledGraph>();
    if (!graph) {
        out->error_ = "no graph";
        return out;
    }
    // Set before reading, so a refused graph can still be named.
    out->name_ = graph->loadPath();
    out->file_ = graph->file();
    Reader reader;
    auto root = reader.ReadGraph(graph, 0);
    if (!root) {
        out->error_ = root.error();
        return out;
    }
    out->nodes_ = std::move(reader.nodes);
    out->variables_ = std::move(reader.variables);
    // Moved along with the nodes, whose `fields` pointers stay valid only while these assets are
    // held.
    out->sources_ = std::move(reader.sources);

    // The probe: every task built once, so what only a task knows is checked here.
    std::vector<SharedField*> bound;
    // The probe has no owner, so making a task, setting its fields, OnChildrenSet and CheckSetup
    // must all cope with a null tree. The tasks and `bound` are dropped at the end of Read.
    auto probe = Build(*out, nullptr, bound);
    if (!probe) {
        out->error_ = probe.error();
        out->nodes_.clear();
        return out;
    }
    // CheckSetup comes after Build, so a task can already look at its fields and children. Task i
    // belongs to node i.
    for (std::size_t i = 0; i < probe->size(); ++i)
        if (std::string e = (*probe)[i]->CheckSetup(); !e.empty()) {
            // The message needs the node, so it is put together before the list is cleared.
            out->error_ = Where(*out, out->nodes_[i]) + ": " + e;
            out->nodes_.clear();
            return out;
        }
    return out;
}

Expected<std::vector<std::unique_ptr<Task>>> GraphBuilder::Build(const CompiledGraph& graph,
                                                                 BehaviorTree* owner,
                                                                 std::vector<SharedField*>& bound) {
    // Works in three passes: make and fill every task, link them, then tell the parents. The
    // returned vector owns the tasks; the links between them are plain pointers. On failure the
    // tasks are destroyed, but pointers already added to `bound` remain there, so the caller must
    // discard them.
    const auto& nodes = graph.nodes();
    std::vector<std::unique_ptr<Task>> tasks;
    tasks.reserve(nodes.size());
    // Fields are checked against the merged variables, so a node in a sub-tree may name a variable
    // that only the outer graph declares.
    FieldContext ctx{graph.variables(), bound};
    for (const auto& node : nodes) {
        std::unique_ptr<Task> task = node.type->make();
        task->owner_ = owner;
        // Points into `graph`, which therefore must outlive the tasks.
        task->node_ = &node.info;
        if (node.abort != AbortType::None) {
            auto* composite = dynamic_cast<Composite*>(task.get());
            if (!composite || !composite->SupportsAborts())
                return Fail(Where(graph, node) +
                            ": takes no \"abort\" (sequences and selectors do)");
            composite->SetAbortType(node.abort);
        }
        // The address is that of the Task base, so the field accessors must cast it back to Task
        // before going on to the derived type.
        void* target = static_cast<void*>(task.get());
        if (std::string e = ApplyFields(node.type->fields,
                                        node.fields ? *node.fields : EmptyObject(), target, ctx);
            !e.empty())
            return Fail(Where(graph, node) + ": " + e);
        tasks.push_back(std::move(task));
    }
    // A separate pass, because children stand after their parent in the list and do not exist yet
    // while the parent is being made.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto* parent = dynamic_cast<ParentTask*>(tasks[i].get());
        const auto& children = nodes[i].children;
        if (!parent) {
            if (!children.empty()) return Fail(Where(graph, nodes[i]) + ": takes no children");
            continue;
        }
        const int count = static_cast<int>(children.size());
        if (count < parent->MinChildren() || count > parent->MaxChildren()) {
            // For a decorator with two children the message ends "takes exactly 1 child, the graph
            // gives 2".
            const std::string wanted = parent->MinChildren() == parent->MaxChildren()
                                           ? "exactly " + std::to_string(parent->MinChildren())
                                           : "at least " + std::to_string(parent->MinChildren());
            return Fail(Where(graph, nodes[i]) + ": takes " + wanted +
                        (parent->MinChildren() == 1 ? " child" : " children") +
                        ", the graph gives " + std::to_string(count));
        }
        // Keeps the order of the graph's "children" list, which is the order a composite runs them
        // in by default.
        for (int c : children) {
            parent->children_.push_back(tasks[std::size_t(c)].get());
            tasks[std::size_t(c)]->parent_ = parent;
        }
    }
    // Waits until every link is made, since a composite looks further down than its direct
    // children here, through decorators to the composite heading a branch.
    for (auto& task : tasks)
        if (auto* parent = dynamic_cast<ParentTask*>(task.get())) parent->OnChildrenSet();
    return tasks;
}

Expected<std::shared_ptr<const TreeGraphAsset>> GraphBuilder::Parse(std::string loadPath,
                                                                    std::string_view text) {
    // Only the outer form is checked here, a JSON object with comments allowed; nodes, fields and
    // variables are checked when the asset goes through Read.
    auto doc = JsonText::Parse(text, /*comments=*/true);
    if (!doc) return Fail("behaviour-tree graph " + Quote(loadPath) + ": not JSON (" + doc.error() + ")");
    if (!doc->is_object())
        return Fail("behaviour-tree graph " + Quote(loadPath) + ": a graph is a JSON object");
    // loadPath is moved only now because the failure messages above still need it.
    return std::shared_ptr<const TreeGraphAsset>(
        std::make_shared<TreeGraphAsset>(std::move(loadPath), "", std::move(*doc)));
}

}  // namespace engine::bt
