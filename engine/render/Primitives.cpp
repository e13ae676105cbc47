/*
 * Builds the meshes of six basic shapes in code and wraps them in ready game objects. Each shape
 * function fills a Builder with vertices, normals and UVs, joins them into triangles by index, and
 * calls Make to hand the lists to a Mesh. GetMesh builds a shape on first request and caches it;
 * CreatePrimitive attaches that shared mesh with a shared material and a collider. Winding is
 * settled in Builder::Triangle, so shape code only has to supply the right normals.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

namespace {

struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    int Add(Vector3 position, Vector3 normal, Vector2 uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int>(vertices.size()) - 1;
    }
    // A triangle turned so that its front faces along its vertices' normals.
    void Triangle(int a, int b, int c) {
        // The plane's first cell passes 0, 1, 12: the edges (1,0,0) and (1,0,1) give a face of
        // (0,-1,0), against the up normals, so 0, 12, 1 is stored.
        Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (Vector3::Dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // The corners must run around the outline, as both triangles share the diagonal from a to c.
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Rows of `columns + 1` vertices (the seam doubled), joined row to row.
    void Grid(int first, int rows, int columns) {
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // b is the same column in the next row. With 10 columns and `first` 0, row 1 and
                // column 2 give a = 13 and b = 24.
                int a = first + r * (columns + 1) + c;
                int b = a + columns + 1;
                // Skip the degenerate triangles at a pole.
                if (vertices[a] == vertices[a + 1])
                    Triangle(a, b + 1, b);
                else if (vertices[b] == vertices[b + 1])
                    Triangle(a, a + 1, b);
                else
                    Quad(a, a + 1, b + 1, b);
            }
    }
    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // Vertices go first: the normals and UVs are measured against their count and the
        // triangles against their range. The lists are moved out, so a Builder makes one mesh.
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

constexpr int kColumns = 24;
constexpr int kRows = 16;
constexpr float kPi = 3.14159265358979f;

// A sphere of radius 0.5 whose upper half is raised and lower half lowered by `stretch`.
std::shared_ptr<Mesh> RoundMesh(const char* name, float stretch) {
    Builder b;
    for (int r = 0; r <= kRows; ++r) {
        // Both halves get the equator ring, so a capsule's straight part has its own edges.
        for (int copy = 0; copy < (stretch > 0.0f && r == kRows / 2 ? 2 : 1); ++copy) {
            float theta = kPi * static_cast<float>(r) / kRows;
            // With a stretch of 0.5 the first equator ring sits at y = 0.5 and the second at -0.5,
            // with the poles at 1 and -1.
            float lift = (r < kRows / 2 || (r == kRows / 2 && copy == 0)) ? stretch : -stretch;
            // Column 24 repeats the place of column 0 with u = 1, so the texture does not run
            // backwards across the last strip.
            for (int c = 0; c <= kColumns; ++c) {
                float phi = 2.0f * kPi * static_cast<float>(c) / kColumns;
                Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                b.Add(n * 0.5f + Vector3(0, lift, 0), n,
                      {static_cast<float>(c) / kColumns, 1.0f - static_cast<float>(r) / kRows});
            }
        }
    }
    // Must match the rings added above: 17 for the sphere, 18 for the capsule with its second
    // equator ring.
    int rows = kRows + 1 + (stretch > 0.0f ? 1 : 0);
    b.Grid(0, rows, kColumns);
    return b.Make(name);
}

std::shared_ptr<Mesh> CubeMesh() {
    Builder b;
    const std::array<Vector3, 6> normals = {Vector3::forward, Vector3::back, Vector3::up,
                                            Vector3::down,    Vector3::right, Vector3::left};
    for (Vector3 n : normals) {
        // The helper axis must not be parallel to n, or the cross product would be zero; the up
        // and down faces therefore take right.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right : Vector3::up;
        Vector3 v = Vector3::Cross(n, u);
        int first = static_cast<int>(b.vertices.size());
        // For the right face, u is up and v is (0,0,1), so corner (-1,-1) lands at (0.5,-0.5,-0.5)
        // with UV (0,0). Each face has its own four vertices, 24 in all, which keeps the edges
        // sharp.
        const std::array<Vector2, 4> corners = {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)};
        for (Vector2 k : corners)
            b.Add((n + u * k.x + v * k.y) * 0.5f, n, {(k.x + 1) * 0.5f, (k.y + 1) * 0.5f});
        b.Quad(first, first + 1, first + 2, first + 3);
    }
    return b.Make("Cube");
}

std::shared_ptr<Mesh> CylinderMesh() {
    Builder b;
    // The side: two rings.
    for (int ring = 0; ring < 2; ++ring)
        for (int c = 0; c <= kColumns; ++c) {
            float phi = 2.0f * kPi * static_cast<float>(c) / kColumns;
            Vector3 n{std::cos(phi), 0.0f, std::sin(phi)};
            b.Add(n * 0.5f + Vector3(0, ring == 0 ? 1.0f : -1.0f, 0), n,
                  {static_cast<float>(c) / kColumns, ring == 0 ? 1.0f : 0.0f});
        }
    b.Grid(0, 2, kColumns);
    // The caps: fans around a centre.
    for (float y : {1.0f, -1.0f}) {
        Vector3 n{0, y, 0};
        int centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        int first = static_cast<int>(b.vertices.size());
        for (int c = 0; c < kColumns; ++c) {
            float phi = 2.0f * kPi * static_cast<float>(c) / kColumns;
            b.Add({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, n,
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        // The modulo closes the fan: column 23 joins back to column 0. No doubled seam is needed,
        // as the cap's UVs come from the position in the disc.
        for (int c = 0; c < kColumns; ++c) b.Triangle(centre, first + c, first + (c + 1) % kColumns);
    }
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> PlaneMesh() {
    Builder b;
    for (int z = 0; z <= 10; ++z)
        for (int x = 0; x <= 10; ++x)
            b.Add({static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f}, Vector3::up,
                  {static_cast<float>(x) / 10.0f, static_cast<float>(z) / 10.0f});
    b.Grid(0, 11, 10);
    return b.Make("Plane");
}

std::shared_ptr<Mesh> QuadMesh() {
    Builder b;
    b.Add({-0.5f, -0.5f, 0}, Vector3::back, {0, 0});
    b.Add({0.5f, -0.5f, 0}, Vector3::back, {1, 0});
    b.Add({0.5f, 0.5f, 0}, Vector3::back, {1, 1});
    b.Add({-0.5f, 0.5f, 0}, Vector3::back, {0, 1});
    b.Quad(0, 1, 2, 3);
    return b.Make("Quad");
}

const char* NameOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    return "Primitive";
}

}  // namespace

std::shared_ptr<Mesh> Primitives::GetMesh(PrimitiveType type) {
    // Allocated once and never deleted, so the cache itself is not torn down during static
    // destruction at exit.
    static std::array<std::shared_ptr<Mesh>, 6>* meshes = new std::array<std::shared_ptr<Mesh>, 6>();
    // The enum value is the index, so it has to stay within 0..5.
    auto& slot = (*meshes)[static_cast<int>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Sphere: slot = RoundMesh("Sphere", 0.0f); break;
            case PrimitiveType::Capsule: slot = RoundMesh("Capsule", 0.5f); break;
            case PrimitiveType::Cylinder: slot = CylinderMesh(); break;
            case PrimitiveType::Cube: slot = CubeMesh(); break;
            case PrimitiveType::Plane: slot = PlaneMesh(); break;
            case PrimitiveType::Quad: slot = QuadMesh(); break;
        }
    }
    return slot;
}

GameObject* Primitives::CreatePrimitive(PrimitiveType type) {
    GameObject* go = GameObject::Create(NameOf(type));
    // SetMesh would mark the cached mesh as the filter's own, and edits through mesh() would then
    // reach other primitives of that type. With SetSharedMesh, mesh() copies first.
    go->AddComponent<MeshFilter>()->SetSharedMesh(GetMesh(type));
    static std::shared_ptr<Material>* standard = new std::shared_ptr<Material>(std::make_shared<Material>("Standard"));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(*standard);
    switch (type) {
        case PrimitiveType::Sphere: go->AddComponent<SphereCollider>(); break;
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: go->AddComponent<CapsuleCollider>(); break;
        case PrimitiveType::Cube: go->AddComponent<BoxCollider>(); break;
        // Matches the mesh, which spans -5 to 5 in x and z with no height.
        case PrimitiveType::Plane: go->AddComponent<BoxCollider>()->SetSize({10, 0, 10}); break;
        case PrimitiveType::Quad: go->AddComponent<BoxCollider>()->SetSize({1, 1, 0}); break;
    }
    return go;
}

}  // namespace Engine
