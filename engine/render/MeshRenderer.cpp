/*
 * Reports the bounds of the neighbouring MeshFilter's mesh through sharedMesh(), since mesh()
 * could make a copy; a false result leaves `bounds` untouched.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

bool MeshRenderer::LocalBounds(Bounds& bounds) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return false;
    bounds = filter->sharedMesh()->bounds();
    return true;
}

}  // namespace Engine
