/*
 * Turns the rope's rings into vertex, uv and index lists and copies those lists to an engine mesh.
 * Each builder gives every ring in AllParts the same number of vertices, so the k-th ring starts
 * at k times that number and a cached index block for position k fits whichever ring stands there.
 * Prepare empties the lists first, then rings are appended in rope order and linked neighbours are
 * joined by a block. ApplyTo is a separate step that depends on the order in which triangles and
 * vertices are replaced.
 */
#include "game/gameplay/CreamMeshBuilder.h"

#include <cstddef>

namespace Code {

using Engine::Vector2;
using Engine::Vector3;

const int CreamSkinMeshBuilder::ZeroIndices[3] = {0, 0, 0};

namespace {

constexpr int kSegs = CreamParticle::perimeterSegs;

// Index blocks of one builder kind: block k joins ring k (vertices from k * (segs + 1)) to the
// ring after it with 2 * segs triangles.
class IndexBlocks {
public:
    explicit IndexBlocks(int segs) : segs_(segs) {}

    // Blocks are made in order up to k and then copied. With 12 segments a block holds 72 indices,
    // so block 1 starts at index 72.
    void AppendBlock(int k, std::vector<int>& out) {
        const std::size_t per = static_cast<std::size_t>(segs_) * 6;
        while (made_ <= k) Make(made_++);
        // Taken after the loop above, since growing blocks_ can move its storage.
        const int* first = blocks_.data() + static_cast<std::size_t>(k) * per;
        out.insert(out.end(), first, first + per);
    }

private:
    void Make(int k) {
        // Each segment is a quad cut into two triangles. For k 1 and 12 segments b is 13, so
        // segment 0 gives 13, 14, 27 and 13, 27, 26, where 26 is the first vertex of the next
        // ring.
        const int b = k * (segs_ + 1);
        for (int j = 0; j < segs_; ++j) {
            blocks_.insert(blocks_.end(), {b + j, b + j + 1, b + j + segs_ + 2});
            blocks_.insert(blocks_.end(), {b + j, b + j + segs_ + 2, b + j + segs_ + 1});
        }
    }

    int segs_;
    int made_ = 0;
    std::vector<int> blocks_;
};

IndexBlocks& CylinderBlocks() {
    static IndexBlocks blocks(kSegs);
    return blocks;
}

IndexBlocks& StarsBlocks() {
    static IndexBlocks blocks(4 * kSegs);
    return blocks;
}

void Prepare(CreamMeshData& out, std::size_t rings, std::size_t perRing, std::size_t indicesPerRing) {
    out.vertices.clear();
    out.uv.clear();
    out.triangles.clear();
    // The extra 100 vertices are headroom: ten cylinder rings of 13 ask for 230, so a few more
    // rings fit before the next allocation.
    const std::size_t vertices = rings * perRing + 100;
    if (out.vertices.capacity() < vertices) out.vertices.reserve(vertices);
    if (out.uv.capacity() < vertices) out.uv.reserve(vertices);
    if (out.triangles.capacity() < rings * indicesPerRing) out.triangles.reserve(rings * indicesPerRing);
}

}  // namespace

void CreamMeshData::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
}

void CreamMeshData::ApplyTo(Engine::Mesh& mesh) const {
    if (vertices.empty()) {
        if (mesh.vertexCount() > 0) {
            // Triangles go first so that no index outlives the vertices it names.
            mesh.SetTriangles({});
            mesh.SetVertices({});
            mesh.SetUV({});
        }
        return;
    }
    // Index 0 needs a vertex to exist, so the placeholder triangle is skipped on a mesh that has
    // none.
    if (mesh.vertexCount() > 2)
        mesh.SetTriangles(std::vector<int>(std::begin(CreamSkinMeshBuilder::ZeroIndices),
                                           std::end(CreamSkinMeshBuilder::ZeroIndices)));
    mesh.SetVertices(vertices);
    mesh.SetUV(uv);
    mesh.SetTriangles(triangles);
    // Bounds and normals are derived from the new vertices and triangles, so they come last.
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
}

void CreamCylinderMeshBuilder::CreateCreamMesh(const CreamRope& rope, CreamMeshData& out) const {
    const std::vector<int>& parts = rope.AllParts();
    if (parts.empty()) {
        out.Clear();
        return;
    }
    Prepare(out, parts.size(), kSegs + 1, kSegs * 6);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const CreamParticle& r = rope.Ring(parts[k]);
        const std::size_t base = out.vertices.size();
        // Texture coordinates follow the ring's generation and not its place in the list, so the
        // texture does not slide along the cream when older rings leave.
        const float gen = static_cast<float>(r.Generation);
        const float u0 = r.creamSkin->TextureTwistingAngle * gen;
        const float v = r.creamSkin->TextureLengthScale * gen;
        for (int i = 0; i < kSegs; ++i) {
            out.vertices.push_back(r.perimeterPoints[i]);
            out.uv.emplace_back(u0 + static_cast<float>(i) / static_cast<float>(kSegs), v);
        }
        // The seam repeats the first point with u one higher; without it the last segment would
        // run back from 11/12 to 0 and squeeze the whole texture into itself.
        out.vertices.push_back(out.vertices[base]);
        out.uv.emplace_back(u0 + 1.0f, v);
        // The link test leaves a gap between separate ropes, and the k test keeps a block from
        // naming vertices past the last ring.
        if (k + 1 < parts.size() && r.connectionToNextPart.has())
            CylinderBlocks().AppendBlock(static_cast<int>(k), out.triangles);
    }
}

void CreamStarsMeshBuilder::CreateCreamMesh(const CreamRope& rope, CreamMeshData& out) const {
    const std::vector<int>& parts = rope.AllParts();
    if (parts.empty()) {
        out.Clear();
        return;
    }
    constexpr int perRing = 4 * kSegs + 1;
    Prepare(out, parts.size(), perRing, 4 * kSegs * 6);
    // The width scale comes from the oldest ring and applies to the whole mesh, whereas the length
    // scale is read per ring.
    const float a = rope.Ring(parts[0]).creamSkin->TextureWidthScale / static_cast<float>(kSegs);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const CreamParticle& r = rope.Ring(parts[k]);
        const std::size_t base = out.vertices.size();
        const float v = r.creamSkin->TextureLengthScale * static_cast<float>(r.Generation);
        const Vector3 c = r._position;
        for (int i = 0; i < kSegs; ++i) {
            const Vector3 p0 = r.perimeterPoints[i];
            const Vector3 p1 = r.perimeterPoints[(i + 1) % kSegs];
            const float fi = static_cast<float>(i);
            // The outer two points sit at 7% and 93% of the segment's edge; the middle two sit at
            // 45% and 55% and are pulled 17% towards the centre. That cuts a groove in the middle
            // of each segment and leaves a ridge around each perimeter point.
            out.vertices.push_back(p0 * 0.93f + p1 * 0.07f);
            out.vertices.push_back(c * 0.17f + (p0 * 0.55f + p1 * 0.45f) * 0.83f);
            out.vertices.push_back(c * 0.17f + (p0 * 0.45f + p1 * 0.55f) * 0.83f);
            out.vertices.push_back(p0 * 0.07f + p1 * 0.93f);
            out.uv.emplace_back(a * (fi + 0.05f), v);
            out.uv.emplace_back(a * (fi + 0.48f), v);
            out.uv.emplace_back(a * (fi + 0.52f), v);
            out.uv.emplace_back(a * (fi + 0.95f), v);
        }
        // The seam closes the profile at u a * 12, which equals TextureWidthScale.
        out.vertices.push_back(out.vertices[base]);
        out.uv.emplace_back(a * static_cast<float>(kSegs), v);
        if (k + 1 < parts.size() && r.connectionToNextPart.has())
            StarsBlocks().AppendBlock(static_cast<int>(k), out.triangles);
    }
}

}  // namespace Code
