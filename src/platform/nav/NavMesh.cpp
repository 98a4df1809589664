/*
 * Wraps one Detour tile as a usable navmesh: it takes ownership of the tile, answers queries on
 * it, and turns it into bytes for disk and back. Bytes read back pass header, settings, checksum
 * and tile checks before Detour sees them, then go through the same fromTileData and init as a
 * fresh bake. Path queries snap the start to a polygon, plan a chain of polygons and pull it into
 * straight corners. The const queries still write to shared scratch buffers and one query object,
 * so two threads must not query the same mesh at once.
 */
#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/nav/NavMeshBuilder.h"

namespace nav {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the scratch buffers hold 32-bit polygon references");

namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxCorners = NavMesh::kMaxPathPolygons;
constexpr char kMagic[8] = {'S', 'N', 'I', 'P', 'N', 'A', 'V', '1'};
constexpr std::uint32_t kFormatVersion = 1;

const float* v(const core::Vec3& p) {
    return &p.x;
}
core::Vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Empty data gives the starting value, and the multiplication is meant to wrap at 32 bits. Files
// store the result, so a change here makes fromBytes refuse files saved earlier.
std::uint32_t fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

bool finite(const float* values, int count) {
    return std::all_of(values, values + count, [](float value) { return std::isfinite(value); });
}

// Farthest a vertex of our bakes lies outside its tile's bounds: the bake quantises heights to its
// cells, so a vertex may sit a little above or below them.
constexpr float kBoundsSlack = 0.5f;
// No level of ours reaches this far from the origin; a tile that does was not baked by us.
constexpr float kWorldLimit = 1e6f;

// Polygons that claim each other as neighbours must share that edge, corner for corner: a ray or a
// path walks from polygon to polygon across those edges, and links that lie about where they lead
// can send Detour's raycast round in a circle for ever. Corners of one polygon are distinct.
const char* linksProblem(const unsigned char* polyData, int polyCount) {
    // Copied rather than cast, as a byte buffer promises no alignment for dtPoly. The caller has
    // already checked corner counts and neighbour numbers, so the loops may index with them.
    std::vector<dtPoly> polys(static_cast<std::size_t>(polyCount));
    std::memcpy(polys.data(), polyData, sizeof(dtPoly) * polys.size());
    for (int i = 0; i < polyCount; ++i) {
        const dtPoly& poly = polys[static_cast<std::size_t>(i)];
        for (int k = 0; k < poly.vertCount; ++k)
            for (int j = k + 1; j < poly.vertCount; ++j)
                if (poly.verts[k] == poly.verts[j]) return "a polygon with a corner twice";
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.neis[k] == 0) continue;
            const int other = poly.neis[k] - 1;
            if (other == i) return "a polygon linked to itself";
            const dtPoly& next = polys[static_cast<std::size_t>(other)];
            // Both polygons wind the same way, so the neighbour runs along the shared edge
            // backwards: if polygon 0 has the edge 7 to 9 with neis 4, polygon 3 must have the
            // edge 9 to 7 with neis 1. The modulo closes the outline from the last corner to the
            // first.
            const unsigned short a = poly.verts[k], b = poly.verts[(k + 1) % poly.vertCount];
            bool shared = false;
            for (int j = 0; j < next.vertCount && !shared; ++j)
                shared = next.verts[j] == b && next.verts[(j + 1) % next.vertCount] == a && next.neis[j] == i + 1;
            if (!shared) return "a polygon linked across an edge its neighbour does not share";
        }
    }
    return nullptr;
}

// Detour trusts everything inside a tile: counts, indices, links and coordinates. A file on disk
// gets them all checked first. Returns what is wrong, or nullptr for a tile Detour may take.
const char* tileProblem(const unsigned char* data, int size) {
    // The checks build on each other: counts are bounded before sizes are computed, sizes match
    // before section pointers are formed, and indices are in range before linksProblem follows
    // them.
    if (size < static_cast<int>(sizeof(dtMeshHeader))) return "shorter than a tile header";
    dtMeshHeader header;
    std::memcpy(&header, data, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return "not a Detour tile";
    const int counts[] = {header.vertCount,       header.polyCount,      header.maxLinkCount, header.detailMeshCount,
                          header.detailVertCount, header.detailTriCount, header.bvNodeCount,  header.offMeshConCount};
    // The cap of 16,777,216 per count keeps the section sizes below, and their sum, within int,
    // which is what dtAlign4 takes and returns.
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return "a count out of range";
    if (header.offMeshConCount != 0) return "off-mesh links, which our bakes never make";
    // Detour starts the tile's free list of links at the last one, so a tile needs at least one.
    if (header.vertCount < 3 || header.polyCount < 1 || header.maxLinkCount < 1) return "no polygon";
    if (header.x != 0 || header.y != 0 || header.layer != 0) return "a tile other than the single one we bake";
    // Sections in the order dtCreateNavMeshData lays them out, each padded to four bytes. The
    // pointers further down repeat this order, so both must change together.
    const long long expected =
        dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * header.vertCount) +
        dtAlign4(sizeof(dtPoly) * header.polyCount) + dtAlign4(sizeof(dtLink) * header.maxLinkCount) +
        dtAlign4(sizeof(dtPolyDetail) * header.detailMeshCount) + dtAlign4(sizeof(float) * 3 * header.detailVertCount) +
        dtAlign4(4 * header.detailTriCount) + dtAlign4(sizeof(dtBVNode) * header.bvNodeCount);
    if (expected != size) return "counts that do not match its size";
    if (header.detailMeshCount != header.polyCount) return "a detail mesh count other than its polygon count";

    // Bounds: finite, the right way round, near the origin; the bounding-volume tree quantises
    // them into 16 bits.
    if (!finite(header.bmin, 3) || !finite(header.bmax, 3)) return "bounds that are not finite";
    for (int k = 0; k < 3; ++k) {
        if (header.bmin[k] > header.bmax[k]) return "bounds inside out";
        if (std::abs(header.bmin[k]) > kWorldLimit || std::abs(header.bmax[k]) > kWorldLimit)
            return "bounds far outside any level";
    }
    if (!(header.bvQuantFactor > 0.f && std::isfinite(header.bvQuantFactor))) return "a bad quantisation factor";
    for (int k = 0; k < 3; ++k)
        if ((header.bmax[k] - header.bmin[k]) * header.bvQuantFactor > 65535.f) return "bounds too large to quantise";
    const float agent[] = {header.walkableHeight, header.walkableRadius, header.walkableClimb};
    for (float value : agent)
        if (!(value >= 0.f && value < kWorldLimit)) return "agent sizes out of range";

    const unsigned char* verts = data + dtAlign4(sizeof(dtMeshHeader));
    const unsigned char* polys = verts + dtAlign4(sizeof(float) * 3 * header.vertCount);
    // The links section is stepped over without a look inside: Detour builds its links afresh from
    // the polygons' neighbour numbers when it adds the tile.
    const unsigned char* details =
        polys + dtAlign4(sizeof(dtPoly) * header.polyCount) + dtAlign4(sizeof(dtLink) * header.maxLinkCount);
    const unsigned char* detailVerts = details + dtAlign4(sizeof(dtPolyDetail) * header.detailMeshCount);
    const unsigned char* detailTris = detailVerts + dtAlign4(sizeof(float) * 3 * header.detailVertCount);
    const unsigned char* nodes = detailTris + dtAlign4(4 * header.detailTriCount);

    // Tests for finite values first: comparisons with NaN are false, so the bounds test alone
    // would let NaN through.
    auto insideTile = [&header](const unsigned char* at, int count) {
        for (int i = 0; i < count; ++i) {
            float p[3];
            std::memcpy(p, at + i * sizeof p, sizeof p);
            if (!finite(p, 3)) return false;
            for (int k = 0; k < 3; ++k)
                if (p[k] < header.bmin[k] - kBoundsSlack || p[k] > header.bmax[k] + kBoundsSlack) return false;
        }
        return true;
    };
    if (!insideTile(verts, header.vertCount)) return "a vertex that is not finite or outside the tile's bounds";
    if (!insideTile(detailVerts, header.detailVertCount))
        return "a detail vertex that is not finite or outside the tile's bounds";

    for (int i = 0; i < header.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, polys + i * sizeof(dtPoly), sizeof poly);
        if (poly.getType() != DT_POLYTYPE_GROUND) return "a polygon that is not ground";
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return "a polygon with a bad corner count";
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= header.vertCount) return "a polygon corner past the last vertex";
            // Links are to polygons of this tile (1-based, 0 for none): one tile has no outside edges.
            const unsigned short nei = poly.neis[k];
            if ((nei & DT_EXT_LINK) || nei > header.polyCount) return "a polygon edge linked out of range";
        }
        dtPolyDetail detail;
        std::memcpy(&detail, details + i * sizeof(dtPolyDetail), sizeof detail);
        // Added as 64-bit numbers: a huge unsigned base plus the count would otherwise wrap round
        // to a small sum that passes.
        if (static_cast<long long>(detail.vertBase) + detail.vertCount > header.detailVertCount)
            return "a detail mesh past the last detail vertex";
        if (static_cast<long long>(detail.triBase) + detail.triCount > header.detailTriCount)
            return "a detail mesh past the last detail triangle";
        // Covering a polygon of n corners takes n - 2 triangles, so one with 6 corners needs at
        // least 4.
        if (detail.triCount < poly.vertCount - 2) return "a polygon with too few detail triangles";
        // Points off the polygon are brought back along its outline: some triangle must have an
        // edge on it, or Detour finds no edge to take.
        bool outlined = false;
        for (int t = 0; t < detail.triCount; ++t) {
            // Four bytes a triangle: three corners, then the edge flags. Corners below
            // poly.vertCount are the polygon's own, higher ones its detail vertices; with 5
            // corners and 2 detail vertices, 0 to 6 are valid.
            const unsigned char* tri = detailTris + (detail.triBase + t) * 4;
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= poly.vertCount + detail.vertCount) return "a detail triangle corner out of range";
                outlined = outlined || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY);
            }
        }
        if (!outlined) return "a polygon whose detail triangles have no edge on its outline";
    }
    if (const char* problem = linksProblem(polys, header.polyCount)) return problem;
    // A negative i is a skip distance: node 3 with i = -5 leads to node 8, allowed with 8 nodes
    // since that is just the end, refused with 7. The 64-bit subtraction keeps the lowest int from
    // overflowing.
    for (int i = 0; i < header.bvNodeCount; ++i) {
        dtBVNode node;
        std::memcpy(&node, nodes + i * sizeof(dtBVNode), sizeof node);
        // A leaf names a polygon; an inner node skips forward over its subtree, never past the end.
        if (node.i >= header.polyCount || (node.i < 0 && i - static_cast<long long>(node.i) > header.bvNodeCount))
            return "a bounding-volume node out of range";
    }
    return nullptr;
}

// Appends the value's bytes as they lie in memory, so the format has this machine's byte order and
// T must be plain data.
template <class T>
void put(std::vector<std::uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Moves `at` past the value, or leaves both alone when too few bytes remain. `at` must not be past
// the end on entry, or the unsigned subtraction would wrap.
template <class T>
bool take(const std::vector<std::uint8_t>& in, std::size_t& at, T& value) {
    if (in.size() - at < sizeof(T)) return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

}  // namespace

NavMesh::~NavMesh() {
    dtFreeCrowd(crowd_);  // refers to the mesh: goes first
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::fromTileData(unsigned char* data, int size, const BakeSettings& settings) {
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    if (!mesh->init(data, size, settings)) return nullptr;
    return mesh;
}

bool NavMesh::init(unsigned char* data, int size, const BakeSettings& settings) {
    settings_ = settings;
    mesh_ = dtAllocNavMesh();
    if (!mesh_) {
        dtFree(data);
        return false;
    }
    // DT_TILE_FREE_DATA passes ownership of `data` to mesh_ only if init succeeds. That is why
    // this branch frees it, and why the later failures must not: the destructor frees it along
    // with mesh_.
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        spdlog::error("navmesh: Detour refused the mesh data ({} bytes)", size);
        dtFree(data);
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        spdlog::error("navmesh: could not make a query object");
        return false;
    }
    filter_ = std::make_unique<dtQueryFilter>();
    pathScratch_.resize(kMaxPathPolygons);
    straightScratch_.resize(3 * kMaxCorners);
    straightFlags_.resize(kMaxCorners);
    straightRefs_.resize(kMaxCorners);

    // The cast picks the public const overload of getTile; the non-const one is private in
    // dtNavMesh. Tile 0 is the only one, as init made a single-tile mesh.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    if (tile && tile->header) {
        boundsMin_ = vec(tile->header->bmin);
        boundsMax_ = vec(tile->header->bmax);
    }

    crowd_ = dtAllocCrowd();
    return crowd_ && resizeCrowd(settings.maxAgents);
}

// Needs settings_ and mesh_ in place, which is why init calls it last. A capacity of 0 or less
// becomes 1.
bool NavMesh::resizeCrowd(int capacity) {
    capacity = std::max(capacity, 1);
    // The second argument is the largest agent radius the crowd will serve, from which Detour
    // sizes its neighbour grid: radius 0.4 gives max(0.8, 1) = 1, radius 0.8 gives 1.6.
    if (!crowd_->init(capacity, std::max(settings_.agentRadius * 2.f, 1.f), mesh_)) {
        spdlog::error("navmesh: could not make a crowd of {} agents", capacity);
        crowdCapacity_ = 0;
        return false;
    }
    crowdCapacity_ = capacity;
    // Sampling of the avoidance velocities: the finest of Detour's usual presets, affordable
    // for the few dozen soldiers of a level.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    // Changes just the sampling and keeps the rest of set 0. Starting the crowd resets its sets,
    // so this has to follow each crowd_->init.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 3;
    avoidance.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    return true;
}

int NavMesh::polygonCount() const {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// The write order here is the read order in fromBytes, field for field. A field added, dropped or
// resized needs a new kFormatVersion, or older files would be read at shifted offsets. A mesh
// without a tile gives an empty vector, which save takes as failure.
std::vector<std::uint8_t> NavMesh::toBytes() const {
    std::vector<std::uint8_t> out;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    if (!tile || !tile->data) return out;
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    put(out, kFormatVersion);
    put(out, settings_.agentRadius);
    put(out, settings_.agentHeight);
    put(out, settings_.agentMaxClimb);
    put(out, settings_.agentMaxSlope);
    put(out, settings_.cellSize);
    put(out, settings_.cellHeight);
    put(out, settings_.minRegionArea);
    put(out, static_cast<std::int32_t>(settings_.maxAgents));
    put(out, static_cast<std::uint32_t>(settings_.layers));
    put(out, static_cast<std::uint32_t>(tile->dataSize));
    put(out, fnv1a(tile->data, static_cast<std::size_t>(tile->dataSize)));
    out.insert(out.end(), tile->data, tile->data + tile->dataSize);
    return out;
}

std::unique_ptr<NavMesh> NavMesh::fromBytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        spdlog::error("navmesh: not a navmesh file");
        return nullptr;
    }
    std::size_t at = sizeof kMagic;
    std::uint32_t version = 0, layers = 0, size = 0, checksum = 0;
    std::int32_t maxAgents = 0;
    BakeSettings settings;
    const bool read = take(bytes, at, version) && version == kFormatVersion && take(bytes, at, settings.agentRadius) &&
                      take(bytes, at, settings.agentHeight) && take(bytes, at, settings.agentMaxClimb) &&
                      take(bytes, at, settings.agentMaxSlope) && take(bytes, at, settings.cellSize) &&
                      take(bytes, at, settings.cellHeight) && take(bytes, at, settings.minRegionArea) &&
                      take(bytes, at, maxAgents) && take(bytes, at, layers) && take(bytes, at, size) &&
                      take(bytes, at, checksum);
    if (!read) {
        spdlog::error("navmesh: unknown version or truncated header");
        return nullptr;
    }
    // The tile must fill the rest of the file exactly. The cap of 268,435,456 bytes keeps the
    // later casts of size to int in range.
    if (bytes.size() - at != size || size > (1u << 28)) {
        spdlog::error("navmesh: header does not match the file ({} bytes of mesh announced, {} present)", size,
                      bytes.size() - at);
        return nullptr;
    }
    settings.maxAgents = maxAgents;
    settings.layers = layers;
    if (!NavMeshBuilder::validSettings(settings) || !(settings.agentRadius < 100.f)) {
        spdlog::error("navmesh: the file's bake settings are out of range");
        return nullptr;
    }
    if (fnv1a(bytes.data() + at, size) != checksum) {
        spdlog::error("navmesh: mesh data is damaged (checksum)");
        return nullptr;
    }
    if (const char* problem = tileProblem(bytes.data() + at, static_cast<int>(size))) {
        spdlog::error("navmesh: mesh data is damaged: {}", problem);
        return nullptr;
    }
    // The tile needs memory of its own from dtAlloc, because mesh_ frees it with dtFree and
    // `bytes` stays with the caller. Once passed to fromTileData it is no longer ours to free,
    // even on failure.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::memcpy(data, bytes.data() + at, size);
    return fromTileData(data, static_cast<int>(size), settings);
}

std::unique_ptr<NavMesh> NavMesh::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        spdlog::error("navmesh: cannot open '{}'", file.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto mesh = fromBytes(bytes);
    if (!mesh) spdlog::error("navmesh: '{}' not loaded", file.string());
    return mesh;
}

bool NavMesh::save(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> bytes = toBytes();
    if (bytes.empty()) return false;
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Errors can stay hidden while data sits in the stream's buffer, so it is flushed before
        // the state is tested. The enclosing block then closes the file before the rename, which
        // some systems refuse on an open file.
        out.flush();
        if (!out) {
            spdlog::error("navmesh: cannot write '{}'", temporary.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        spdlog::error("navmesh: cannot replace '{}': {}", file.string(), error.message());
        // Reuses `error`, so the message above has to be logged first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Detour reports success with a zero reference when no polygon lies in the box, so both the status
// and the reference are tested before `nearest` is used.
std::optional<core::Vec3> NavMesh::nearestPoint(const core::Vec3& p, const core::Vec3& extents) const {
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(v(p), v(extents), filter_.get(), &ref, nearest)) || !ref)
        return std::nullopt;
    return vec(nearest);
}

// startRef must be the polygon `start` lies on, as findNearestPoly gives it. `end` is written only
// for Complete and Partial; on Invalid the count is 0.
PathStatus NavMesh::planPolygons(unsigned int startRef, const core::Vec3& start, const core::Vec3& goal,
                                 const unsigned int*& path, int& count, core::Vec3& end) const {
    path = pathScratch_.data();
    count = 0;
    dtPolyRef goalRef = 0;
    float goalPoint[3];
    if (!startRef ||
        dtStatusFailed(query_->findNearestPoly(v(goal), v(kSearchExtents), filter_.get(), &goalRef, goalPoint)) ||
        !goalRef)
        return PathStatus::Invalid;
    const dtStatus status = query_->findPath(startRef, goalRef, v(start), goalPoint, filter_.get(), pathScratch_.data(),
                                             &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count <= 0) {
        count = 0;
        return PathStatus::Invalid;
    }
    // Detour also succeeds when it cannot reach the goal, or when the path outgrows
    // kMaxPathPolygons; the path then ends at another polygon. Comparing the last one with goalRef
    // tells these from a full path.
    if (pathScratch_[count - 1] == goalRef) {
        end = vec(goalPoint);
        return PathStatus::Complete;
    }
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(pathScratch_[count - 1], goalPoint, closest, nullptr))) {
        count = 0;
        return PathStatus::Invalid;
    }
    end = vec(closest);
    return PathStatus::Partial;
}

float NavMesh::straightLength(const core::Vec3& start, const core::Vec3& end, const unsigned int* path,
                              int count) const {
    int corners = 0;
    if (count <= 0 ||
        dtStatusFailed(query_->findStraightPath(v(start), v(end), path, count, straightScratch_.data(),
                                                straightFlags_.data(), straightRefs_.data(), &corners, kMaxCorners)))
        return glm::distance(start, end);
    // With start (0,0,0) and corners (0,0,0), (3,0,4) and (3,0,10) the sum is 0 + 5 + 6 = 11; a
    // first corner equal to the start adds nothing.
    float sum = 0.f;
    core::Vec3 previous = start;
    for (int i = 0; i < corners; ++i) {
        const core::Vec3 corner = vec(&straightScratch_[3 * i]);
        sum += glm::distance(previous, corner);
        previous = corner;
    }
    // A path cut short by the corner buffer still has its straight tail to go.
    if (corners > 0 && !(straightFlags_[corners - 1] & DT_STRAIGHTPATH_END)) sum += glm::distance(previous, end);
    return sum;
}

// Corners stay empty on Invalid. On Partial they lead to the reachable point planPolygons chose,
// so callers must look at the status before taking the last corner for the goal.
PathStatus NavMesh::findPath(const core::Vec3& from, const core::Vec3& to, std::vector<core::Vec3>& corners) const {
    corners.clear();
    dtPolyRef startRef = 0;
    float start[3];
    if (dtStatusFailed(query_->findNearestPoly(v(from), v(kSearchExtents), filter_.get(), &startRef, start)) ||
        !startRef)
        return PathStatus::Invalid;
    const unsigned int* path = nullptr;
    int count = 0;
    core::Vec3 end;
    const PathStatus status = planPolygons(startRef, vec(start), to, path, count, end);
    if (status == PathStatus::Invalid) return status;
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(start, v(end), path, count, straightScratch_.data(),
                                                straightFlags_.data(), straightRefs_.data(), &cornerCount,
                                                kMaxCorners)))
        return PathStatus::Invalid;
    corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) corners.push_back(vec(&straightScratch_[3 * i]));
    return status;
}

NavPath NavMesh::findPath(const core::Vec3& from, const core::Vec3& to) const {
    NavPath path;
    path.status = findPath(from, to, path.corners);
    return path;
}

// `from` is snapped to the mesh and `to` is not. A failed lookup or a failed cast counts as a hit,
// so callers who test only `hit` do not take an unknown line for a free one.
NavRaycastHit NavMesh::raycast(const core::Vec3& from, const core::Vec3& to) const {
    NavRaycastHit result;
    dtPolyRef startRef = 0;
    float start[3];
    if (dtStatusFailed(query_->findNearestPoly(v(from), v(kSearchExtents), filter_.get(), &startRef, start)) ||
        !startRef) {
        // Off the mesh: blocked where it stands.
        result.hit = true;
        result.position = from;
        return result;
    }
    float t = 0.f;
    float normal[3] = {0.f, 0.f, 0.f};
    int visited = 0;
    if (dtStatusFailed(query_->raycast(startRef, start, v(to), filter_.get(), &t, normal, pathScratch_.data(), &visited,
                                       kMaxPathPolygons))) {
        result.hit = true;
        result.position = vec(start);
        return result;
    }
    const core::Vec3 s = vec(start);
    // Detour gives t as the fraction of the way to the wall, and a huge value when the end is
    // reached, hence the min. From x = 0 to x = 10, t = 0.4 is a hit at x = 4.
    result.hit = t <= 1.f;
    result.position = s + (to - s) * std::min(t, 1.f);
    if (result.hit) result.normal = vec(normal);
    // The interpolated height follows the straight line between the points, not the floor. The
    // last visited polygon supplies the height of the surface; if it cannot, the interpolated one
    // stays.
    if (visited > 0) {
        float height = 0.f;
        if (dtStatusSucceed(query_->getPolyHeight(pathScratch_[visited - 1], v(result.position), &height)))
            result.position.y = height;
    }
    result.distance = glm::length(core::Vec2(result.position.x - s.x, result.position.z - s.z));
    return result;
}

}  // namespace nav
