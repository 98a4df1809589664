/*
 * Turns level geometry into a single-tile navmesh. build checks the settings and the extent of the
 * level, then runs Recast's stages in a fixed order: solid voxels, filters, compact field,
 * erosion, regions, contours, polygons and detail mesh, and packs the result for Detour. A stage
 * that fails ends the bake with a null mesh, and the deleters free the intermediate data.
 * rasterizeSolid fills the level's shapes one at a time, and validSettings also serves meshes that
 * are loaded instead of baked.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace nav {

namespace {

// NavMesh queries with a default dtQueryFilter, which takes polygons with at least one flag bit
// set; a polygon whose flags are 0 is left out of its searches.
constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMaxGridSide = 4096;

// Recast's messages go to our log; its timers stay off.
class LogContext : public rcContext {
public:
    LogContext() : rcContext(false) { enableLog(true); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        const std::string text(message, static_cast<std::size_t>(std::max(length, 0)));
        if (category == RC_LOG_ERROR)
            spdlog::error("navmesh bake: {}", text);
        else if (category == RC_LOG_WARNING)
            spdlog::warn("navmesh bake: {}", text);
    }
};

// These deleters let unique_ptr hand each object to Recast's matching free function, so the early
// returns in build need no cleanup of their own.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool positive(float value) {
    return std::isfinite(value) && value > 0.f;
}

// Recast rasterizes surfaces, so a closed box would leave a hollow with a floor inside it. Each
// shape is convex: rasterize it alone, then add every column it covers as one solid span from its
// lowest to its highest point, walkable where its top is.
bool rasterizeSolid(rcContext& ctx, const LevelGeometry& geometry, const LevelGeometry::Shape& shape,
                    const unsigned char* areas, const rcConfig& cfg, rcHeightfield& solid) {
    // The shape must have at least one triangle, as the box starts from its first corner. Indices
    // count from the start of the level's whole vertex array, so only the triangle pointer is
    // shifted.
    const float* verts = geometry.vertices();
    const int* tris = geometry.indices() + 3 * shape.firstTriangle;
    float lo[3] = {verts[3 * tris[0]], verts[3 * tris[0] + 1], verts[3 * tris[0] + 2]};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (int i = 0; i < 3 * shape.triangleCount; ++i)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], verts[3 * tris[i] + k]);
            hi[k] = std::max(hi[k], verts[3 * tris[i] + k]);
        }
    // Cell range with one cell to spare on each side, clamped to the level's grid. With cells of
    // 0.5 m and the grid starting at 0, a shape from x = 3.2 to 4.1 gives x0 = 6 - 1 = 5 and x1 =
    // 9 + 1 = 10: six columns from 2.5 to 5.5 m.
    const int x0 = std::clamp(static_cast<int>(std::floor((lo[0] - cfg.bmin[0]) / cfg.cs)) - 1, 0, cfg.width - 1);
    const int z0 = std::clamp(static_cast<int>(std::floor((lo[2] - cfg.bmin[2]) / cfg.cs)) - 1, 0, cfg.height - 1);
    const int x1 = std::clamp(static_cast<int>(std::ceil((hi[0] - cfg.bmin[0]) / cfg.cs)) + 1, 0, cfg.width - 1);
    const int z1 = std::clamp(static_cast<int>(std::ceil((hi[2] - cfg.bmin[2]) / cfg.cs)) + 1, 0, cfg.height - 1);
    // Same grid as the level's: only shifted by whole cells, same floor height.
    const float bmin[3] = {cfg.bmin[0] + x0 * cfg.cs, cfg.bmin[1], cfg.bmin[2] + z0 * cfg.cs};
    const float bmax[3] = {cfg.bmin[0] + (x1 + 1) * cfg.cs, cfg.bmax[1], cfg.bmin[2] + (z1 + 1) * cfg.cs};
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> part(rcAllocHeightfield());
    if (!part || !rcCreateHeightfield(&ctx, *part, x1 - x0 + 1, z1 - z0 + 1, bmin, bmax, cfg.cs, cfg.ch)) return false;
    if (!rcRasterizeTriangles(&ctx, verts, geometry.vertexCount(), tris, areas + shape.firstTriangle,
                              shape.triangleCount, *part, cfg.walkableClimb))
        return false;
    for (int z = 0; z < part->height; ++z)
        for (int x = 0; x < part->width; ++x) {
            const rcSpan* span = part->spans[x + z * part->width];
            if (!span) continue;
            // Collapses the column: spans 0 to 1 and 9 to 10 become one from 0 to 10 with the area
            // of the upper.
            unsigned int bottom = span->smin, top = span->smax;
            unsigned char area = span->area;
            for (; span; span = span->next) {
                bottom = std::min<unsigned int>(bottom, span->smin);
                if (span->smax >= top) {
                    top = span->smax;
                    area = span->area;
                }
            }
            // x0 and z0 move the column back to the level's grid; heights need no shift because
            // both grids share the same floor. Where shapes overlap, rcAddSpan joins the spans,
            // and with tops at most walkableClimb cells apart a walkable area wins.
            if (!rcAddSpan(&ctx, solid, x0 + x, z0 + z, static_cast<unsigned short>(bottom),
                           static_cast<unsigned short>(top), area, cfg.walkableClimb))
                return false;
        }
    return true;
}

}  // namespace

// Stops at the first problem and logs it. The slope test is written so that NaN fails as well.
// fromBytes uses this too, so a tighter limit here also refuses saved files outside it.
bool NavMeshBuilder::validSettings(const BakeSettings& s) {
    const char* problem = nullptr;
    if (!positive(s.cellSize) || !positive(s.cellHeight))
        problem = "cell size and cell height must be above zero";
    else if (!positive(s.agentHeight))
        problem = "agent height must be above zero";
    else if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.f)
        problem = "agent radius must not be negative";
    else if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0.f)
        problem = "agent climb must not be negative";
    else if (!(s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f))
        problem = "agent slope must be from 0 to below 90 degrees";
    else if (!std::isfinite(s.minRegionArea) || s.minRegionArea < 0.f)
        problem = "minimum region area must not be negative";
    else if (s.maxAgents < 1 || s.maxAgents > 4096)
        problem = "max agents must be from 1 to 4096";
    if (problem) spdlog::error("navmesh bake: {}", problem);
    return problem == nullptr;
}

std::unique_ptr<NavMesh> NavMeshBuilder::build(const LevelGeometry& geometry, const BakeSettings& s) {
    if (!validSettings(s)) return nullptr;
    if (geometry.empty()) {
        spdlog::error("navmesh bake: no static collider to walk on");
        return nullptr;
    }
    LogContext ctx;

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounded against the agent: with 0.2 m cells a height of 1.7 m takes 9 cells and a climb of
    // 0.5 m just 2, and with 0.25 m cells a radius of 0.4 m takes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    const float cellArea = cfg.cs * cfg.cs;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / cellArea);
    cfg.mergeRegionArea = static_cast<int>(8.f / cellArea);
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = 6.f * cfg.cs;
    cfg.detailSampleMaxError = 1.f * cfg.ch;

    const core::Vec3 lo = geometry.boundsMin(), hi = geometry.boundsMax();
    cfg.bmin[0] = lo.x, cfg.bmin[1] = lo.y, cfg.bmin[2] = lo.z;
    // Room above the highest surface for agents standing on it.
    cfg.bmax[0] = hi.x, cfg.bmax[1] = hi.y + s.agentHeight, cfg.bmax[2] = hi.z;
    const float* vertices = geometry.vertices();
    // bmax is tested apart from the vertices because adding the agent's height can overflow to
    // infinity. This has to come before the size checks, which calculate with these numbers.
    const bool finite = std::all_of(vertices, vertices + 3 * geometry.vertexCount(),
                                    [](float value) { return std::isfinite(value); }) &&
                        std::all_of(cfg.bmax, cfg.bmax + 3, [](float value) { return std::isfinite(value); });
    if (!finite) {
        spdlog::error("navmesh bake: a collider of the level is not at a finite position or size");
        return nullptr;
    }
    // Counted in double before Recast's own int conversion: a box far away (1e9 m, 3e38 m) would
    // overflow it into a negative width that no upper bound catches.
    const double side[2] = {(static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs + 0.5,
                            (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs + 0.5};
    // The 0.5 rounds to the nearest whole cell, as rcCalcGridSize does. 1000 m in cells of 0.25 m
    // gives 4000.5, accepted as 4000; 1100 m gives 4400.5 and is refused.
    if (!(side[0] >= 1.0 && side[0] < kMaxGridSide + 1 && side[1] >= 1.0 && side[1] < kMaxGridSide + 1)) {
        spdlog::error(
            "navmesh bake: level of {:.4g} x {:.4g} m is {:.4g} x {:.4g} cells, not from 1 to {} a side; use a "
            "larger cell size or keep the level's colliders together",
            static_cast<double>(hi.x) - lo.x, static_cast<double>(hi.z) - lo.z, side[0], side[1], kMaxGridSide);
        return nullptr;
    }
    // Span heights are 13-bit cell counts; a taller level would wrap around in them.
    const double layers = (static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch;
    // With cells 0.2 m high the limit is near 1638 m, the agent's height above the top included.
    if (!(layers < RC_SPAN_MAX_HEIGHT)) {
        spdlog::error(
            "navmesh bake: level of {:.4g} m from lowest to highest point is {:.4g} cells high, over {}; use "
            "a larger cell height or keep the level's colliders together",
            static_cast<double>(cfg.bmax[1]) - cfg.bmin[1], layers, RC_SPAN_MAX_HEIGHT);
        return nullptr;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Rasterize the solid.
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // One area per triangle in the order of the level's index array, so rasterizeSolid can offset
    // it by firstTriangle. Triangles steeper than the slope limit stay 0 but are still rasterized,
    // since walls have to block.
    std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.triangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices(), geometry.vertexCount(),
                            geometry.indices(), geometry.triangleCount(), areas.data());
    for (const LevelGeometry::Shape& shape : geometry.shapes())
        if (!rasterizeSolid(ctx, geometry, shape, areas.data(), cfg, *solid)) return nullptr;

    // Drop what an agent cannot stand on: spans under low ceilings, ledges, and keep kerbs walkable.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // The filter before this makes some spans walkable again, so the ledge test must follow it to
    // have a say on them.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    solid.reset();
    // Narrows the surface by the agent's radius, so paths can treat the agent as a point. It must
    // come before the regions are built, which would otherwise cover the border strip.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;

    // Watershed regions: the best polygons for open levels with a few obstacles.
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    // Needs the distance field from the step above. The 0 is the border size: a single tile has no
    // neighbours to overlap.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return nullptr;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    // Freed only now because the detail mesh samples its heights from the compact field.
    chf.reset();
    contours.reset();

    if (pmesh->npolys == 0) {
        spdlog::error("navmesh bake: {} collider(s) but no walkable surface for an agent of radius {} and height {}",
                      geometry.colliderCount(), s.agentRadius, s.agentHeight);
        return nullptr;
    }
    // Corner indices are 16-bit, and Recast keeps 0xffff to mark an unused corner.
    if (pmesh->nverts >= 0xffff) {
        spdlog::error("navmesh bake: {} vertices, over the {} one tile can hold", pmesh->nverts, 0xffff);
        return nullptr;
    }
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    // Zeroing matters for the fields not set below: tile position, layer and off-mesh link count
    // stay 0, which tileProblem demands when the mesh is read back from a file.
    std::memset(&params, 0, sizeof params);
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, pmesh->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, pmesh->bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // The blob comes from dtAlloc and passes to fromTileData, which takes care of it on failure
    // too, so build does not free it.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        spdlog::error("navmesh bake: Detour could not pack the mesh ({} polygons)", pmesh->npolys);
        return nullptr;
    }
    return NavMesh::fromTileData(data, size, s);
}

}  // namespace nav
