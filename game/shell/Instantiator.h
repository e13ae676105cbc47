#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ISender.h"
#include "game/shell/Method.h"
#include "game/shell/SubscriberList.h"

namespace Tarv {

// Makes one object from every template stored under a resource folder ("SystemInstantiator":
// the statics), when its component is created or when it starts, as `method` says. With `check`
// it skips a template whose object already exists in the loaded scenes (named like the template,
// or so followed by "(Clone)"), so a reload of the main scene makes no second copy. The cheat
// console's template ("CheatController") is made only in a build with the console. Main thread
// only.
class Instantiator : public ComponentBase, public ISender {
public:
    // The name of the cheat console's template.
    static constexpr const char* kConsoleTemplate = "CheatController";

    // Resource folder whose templates are made.
    std::string path = "SystemInstantiator";
    // The objects become children of the instantiator's object (else top-level objects).
    bool setParent = false;
    // Skip a template whose object already exists.
    bool check = true;
    Tarv::Method method = Method::Started;
    // The objects made, by template position (empty handles for skipped templates); none before
    // the first instantiation.
    std::optional<std::vector<Engine::Ref<Engine::GameObject>>> Instantiated;
    // Not filled by any operation.
    std::map<std::string, Engine::Ref<Engine::GameObject>> instantiatedDict;
    // The templates of the last instantiation, in the store's order.
    std::vector<std::shared_ptr<Engine::Template>> resources;

    // Adds an instantiator of `path` to `target`, making its objects children of `target`. An
    // absent target is an error in the log and answers null.
    static Instantiator* Create(Engine::GameObject* target, std::string path);

    // "[Instantiator] <object name>"; setting it renames the object.
    std::string Description() const override;
    void SetDescription(std::string description) override;
    std::vector<ISubscriber*> Subscribers() const override { return subscribers_.Live(); }
    // An absent subscriber is ignored.
    void AddSubscriber(ISubscriber* subscriber) override;
    void RemoveSubscriber(ISubscriber* subscriber) override;
    void Event(Message message, const MessageParameters& parameters) override;

    // Loads the folder's templates and makes their objects (see above).
    void Instantiate();
    // Instantiate, then the T component of each slot's object in order (null for a skipped
    // template); an object without one is reported in the log.
    template <class T>
    std::vector<Engine::Ref<T>> InstantiateAll();
    // Destroys the objects made, releases the store's unused assets, forgets the templates and
    // destroys this component.
    void DestroyAll();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static void ReportMissingComponent(const Engine::GameObject& object, const std::string& component);

    SubscriberList subscribers_;
};

template <class T>
std::vector<Engine::Ref<T>> Instantiator::InstantiateAll() {
    Engine::Ref<Instantiator> self(this);
    Instantiate();
    std::vector<Engine::Ref<T>> found;
    if (!self || !Instantiated) return found;
    for (const Engine::Ref<Engine::GameObject>& object : *Instantiated) {
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (object && !component) ReportMissingComponent(*object, Engine::Resources::ClassNameOf<T>());
        found.emplace_back(component);
    }
    return found;
}

}  // namespace Tarv
