// CommonFunction: copies of live scene objects. The copy is built as a template's instance
// is: the whole tree inactive, components added and their fields set through the
// component registry's field tables, references into the copied tree turned to the copy's
// own objects, and only then activated, so the copy's Awake sees a finished object.
#include <typeinfo>
#include <unordered_map>

#include "engine/assets/ComponentRegistry.h"
#include "game/framework/MyDebug.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/util/CommonFunction.h"

namespace {

// Copies a scene tree in two passes and then places the result. Fill walks the original depth
// first, makes objects and components, writes plain values at once and queues the reference
// fields. When the map from originals to copies is complete, Copy works through that queue and
// turns each reference whose target was copied. The two clone functions at the end place the tree
// and restore its active state last. A Cloner serves a single copy, as its map and queue are not
// emptied between calls.
struct PendingField {
    engine::Component* copy;
    // Points into the type's field table, so that table must stay in place until Copy has worked
    // through the queue.
    const engine::FieldInfo* field;
    engine::FieldValue value;
};

class Cloner {
public:
    engine::GameObject* Copy(engine::GameObject& original) {
        engine::GameObject* root = Make(original, nullptr);
        // Must come before Fill: under an inactive root, components can be added and children
        // switched to their own active state without anything waking half built.
        root->SetActive(false);
        Fill(original, *root);
        for (PendingField& p : pending_) p.field->set(*p.copy, Remapped(p.value));
        return root;
    }
    // The copy of an original object or component, or null when it was not copied.
    engine::Object* CopyOf(const engine::Object* original) const {
        auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }

private:
    static bool IsRect(const engine::GameObject& object) {
        return dynamic_cast<const engine::RectTransform*>(&object.transform()) != nullptr;
    }
    engine::GameObject* Make(const engine::GameObject& original, engine::Transform* parent) {
        std::unique_ptr<engine::Transform> transform;
        if (IsRect(original)) transform = std::make_unique<engine::RectTransform>();
        engine::GameObject* copy = original.scene().CreateObject(original.name(), parent, std::move(transform));
        // Object and transform are entered separately, because a reference field may name either
        // one.
        copies_[&original] = copy;
        copies_[&original.transform()] = &copy->transform();
        return copy;
    }
    void CopyFields(const engine::ComponentTypeInfo& type, const engine::Component& from, engine::Component& to) {
        for (const engine::FieldInfo& field : type.fields) {
            // A field that cannot be both read and written keeps whatever value the new component
            // started with.
            if (!field.get || !field.set) continue;
            engine::FieldValue value = field.get(from);
            // A component on the first child may refer to the second child, which has no copy yet
            // at this point; resolved here, it would stay bound to the original.
            if (field.type == engine::FieldType::Reference || field.type == engine::FieldType::ReferenceList)
                pending_.push_back({&to, &field, std::move(value)});  // once every copy exists
            else
                field.set(to, value);
        }
    }
    void Fill(const engine::GameObject& original, engine::GameObject& copy) {
        copy.SetLayer(original.layer());
        auto& registry = engine::ComponentRegistry::Instance();
        if (auto type = registry.Find(IsRect(original) ? "RectTransform" : "Transform"))
            CopyFields(*type, original.transform(), copy.transform());
        // Exactly, not through the Euler angles of the field table.
        copy.transform().SetLocalPosition(original.transform().localPosition());
        // Written after CopyFields, so these values win over any the table has set.
        copy.transform().SetLocalRotation(original.transform().localRotation());
        copy.transform().SetLocalScale(original.transform().localScale());
        for (std::size_t i = 0; i < original.componentCount(); ++i) {
            engine::Component* from = original.GetComponentAt(i);
            // The transform is copied above, whichever list it sits in.
            if (from->IsBeingDestroyed() || dynamic_cast<engine::Transform*>(from)) continue;
            auto type = registry.TypeOf(*from);
            if (!type || !type->add) {
                MyDebug::LogWarning("CommonFunction.CloneSceneObject: " + original.Path() + ": a " +
                                     engine::TypeName(typeid(*from)) +
                                     " is of no registered type and is left out of the copy");
                continue;
            }
            engine::Component* to = type->add(copy);
            to->SetEnabled(from->enabled());
            // Without this entry, references to the component would keep pointing at the original,
            // and CloneComponent would find nothing to return.
            copies_[from] = to;
            CopyFields(*type, *from, *to);
        }
        for (engine::Transform* child : original.transform().children()) {
            engine::GameObject& from = child->gameObject();
            engine::GameObject* to = Make(from, &copy.transform());
            // Only the child's own flag is carried over here; the root's is left to the clone
            // functions, since setting it would wake the tree before its references are in place.
            to->SetActive(from.activeSelf());
            Fill(from, *to);
        }
    }
    // A target outside the copied tree, or a component left out of it, has no entry in the map and
    // is kept as it is; so is a null reference.
    engine::Ref<engine::Object> Remap(const engine::Ref<engine::Object>& ref) const {
        if (engine::Object* copy = CopyOf(ref.get())) return engine::Ref<engine::Object>(copy);
        return ref;
    }
    engine::FieldValue Remapped(const engine::FieldValue& value) const {
        if (auto* ref = std::get_if<engine::Ref<engine::Object>>(&value)) return engine::FieldValue(Remap(*ref));
        if (auto* list = std::get_if<std::vector<engine::Ref<engine::Object>>>(&value)) {
            std::vector<engine::Ref<engine::Object>> out;
            // One output entry per input entry, so length and order hold even when the list mixes
            // copied and outside targets.
            for (const auto& ref : *list) out.push_back(Remap(ref));
            return engine::FieldValue(std::move(out));
        }
        return value;
    }

    std::unordered_map<const engine::Object*, engine::Object*> copies_;
    std::vector<PendingField> pending_;
};

// Overwrites the position and scale that Fill has just copied; the rotation survives unless
// resetRotation is set. With a null parent, the copy stays without one, as Make created it.
void Place(engine::GameObject& copy, engine::Transform* parent, bool resetRotation) {
    engine::Transform& t = copy.transform();
    if (parent) t.SetParent(parent, false);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    if (resetRotation) t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace

engine::GameObject* CommonFunction::CloneSceneObject(engine::GameObject* object, Node* parent) {
    if (!object) return nullptr;
    Cloner cloner;
    engine::GameObject* copy = cloner.Copy(*object);
    Place(*copy, parent, false);
    // Comes after Place, so the copy wakes under its parent and at its final position. An inactive
    // original gives an inactive copy.
    copy->SetActive(object->activeSelf());
    return copy;
}

// Copies the component's whole object with its children, not the component alone, and returns the
// counterpart found through the map. The result is null if the component was left out of the copy.
engine::Component* CommonFunction::CloneComponent(engine::Component& component, Node* parent) {
    Cloner cloner;
    engine::GameObject& original = component.gameObject();
    engine::GameObject* copy = cloner.Copy(original);
    Place(*copy, parent, true);
    copy->SetActive(original.activeSelf());
    return dynamic_cast<engine::Component*>(cloner.CopyOf(&component));
}
