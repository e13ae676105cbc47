#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Modules::General::Obsolete {

class ObjectPool;

// The mark on every copy of an older pool: its pool and whether it is idle there. The distance
// and lifetime settings are kept for authored data; no code reads them. Main thread.
class PoolableObjectInfo : public Engine::Component {
public:
    Engine::Ref<ObjectPool> poolReference;
    bool inPool = false;
    float distanceToPutToPoolX = 0.0f;
    float distanceToPutToPoolRightX = 0.0f;
    float distanceToPutToPoolY = 0.0f;
    float distanceToPutToPoolZ = -30.0f;
    bool checkX = false;
    bool checkRightX = false;
    bool checkY = false;
    bool checkZ = true;
    bool isDisappearDistanceZFixed = false;
    bool checkLifeTime = false;
    float lifeTime = 0.0f;
    float lifeTimeCounter = 0.0f;

    // This component's transform, looked up once.
    Engine::Transform* CachedTransform();
    // Pushes the copy into its pool unless it is already there.
    void ReturnToPool();
    // The pool, found (or made by the manager) for this object when none is set.
    ObjectPool* GetPool();

private:
    void CheckPool();

    Engine::Ref<Engine::Transform> cachedTransform;
};

}  // namespace Modules::General::Obsolete
