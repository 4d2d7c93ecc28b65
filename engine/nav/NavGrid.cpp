/*
 * Finds a walkable line of corners between two ground points, held as Vec2 with world z in y.
 * FindPath takes the straight segment if it is clear; otherwise BuildGrid marks blocked cells, A*
 * runs over the free ones, and the chain of cell centres is shortened by line-of-sight tests.
 * Cells are judged by NavFootprint::Contains at their centre and segments by
 * NavFootprint::Intersects, both with the agent's radius as margin. If the goal is not reached,
 * the path ends at the searched cell nearest the target and is Partial.
 */
#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine {

namespace {

constexpr float kSqrt2 = 1.41421356f;

Vec2 Ground(const Vec3& p) {
    return {p.x, p.z};
}

struct Grid {
    Vec2 min{0, 0};
    float cell = 0.5f;
    int cols = 1, rows = 1;
    std::vector<char> blocked;

    // Cells are stored row by row: with 10 columns, x 3 and z 2 give index 23, and 23 % 10 and 23
    // / 10 give them back.
    int Index(int x, int z) const { return z * cols + x; }
    Vec2 Center(int index) const {
        return min +
               Vec2(static_cast<float>(index % cols) + 0.5f, static_cast<float>(index / cols) + 0.5f) * cell;
    }
    // Points outside the grid are clamped to a border cell, so the index is valid for a start or
    // target beyond the bounds.
    int CellOf(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(std::floor((p.x - min.x) / cell)), 0, cols - 1);
        const int z = std::clamp(static_cast<int>(std::floor((p.y - min.y) / cell)), 0, rows - 1);
        return Index(x, z);
    }
};

// Without bounds every point counts as inside; with them the edges belong to the area.
bool Inside(const NavQuery& q, Vec2 p) {
    return !q.hasBounds ||
           (p.x >= q.boundsMin.x && p.x <= q.boundsMax.x && p.y >= q.boundsMin.y && p.y <= q.boundsMax.y);
}

bool Blocked(const NavQuery& q, Vec2 p) {
    for (const auto& o : q.obstacles)
        if (o.Contains(p, q.radius)) return true;
    return false;
}

bool Clear(const NavQuery& q, Vec2 a, Vec2 b) {
    for (const auto& o : q.obstacles)
        if (o.Intersects(a, b, q.radius)) return false;
    return true;
}

Grid BuildGrid(const NavQuery& q, Vec2 s, Vec2 g) {
    Vec2 lo, hi;
    // The floor keeps a zero or negative cell size from breaking the divisions below.
    float cell = std::max(q.cellSize, 0.01f);
    if (q.hasBounds) {
        lo = q.boundsMin;
        hi = q.boundsMax;
    } else {
        lo = glm::min(s, g);
        hi = glm::max(s, g);
        for (const auto& o : q.obstacles) {
            Vec2 omin, omax;
            o.Bounds(q.radius, omin, omax);
            lo = glm::min(lo, omin);
            hi = glm::max(hi, omax);
        }
        // Room to walk around the outermost obstacles.
        const Vec2 pad(q.radius + 2 * cell);
        lo -= pad;
        hi += pad;
    }
    Grid grid;
    grid.min = lo;
    // At least one cell wide on each axis, even for bounds without any area.
    const Vec2 size = glm::max(hi - lo, Vec2(cell));
    // Doubles the cell until the grid fits kMaxCells. A 1000 by 1000 area at 0.5 needs 4,000,000
    // cells, at 1 it needs 1,000,000, and at 2 its 250,000 fit.
    for (;;) {
        grid.cols = std::max(1, static_cast<int>(std::ceil(size.x / cell)));
        grid.rows = std::max(1, static_cast<int>(std::ceil(size.y / cell)));
        // The product is taken in 64 bits because two large int counts could overflow.
        if (static_cast<long long>(grid.cols) * grid.rows <= NavGrid::kMaxCells) break;
        cell *= 2;
    }
    grid.cell = cell;
    grid.blocked.assign(static_cast<size_t>(grid.cols) * grid.rows, 0);
    // Visits just the cells under each obstacle's box. For an obstacle wholly off the grid the
    // clamped range is empty and nothing is marked.
    for (const auto& o : q.obstacles) {
        Vec2 omin, omax;
        o.Bounds(q.radius, omin, omax);
        const int x0 = std::max(0, static_cast<int>(std::floor((omin.x - lo.x) / cell)));
        const int x1 = std::min(grid.cols - 1, static_cast<int>(std::floor((omax.x - lo.x) / cell)));
        const int z0 = std::max(0, static_cast<int>(std::floor((omin.y - lo.y) / cell)));
        const int z1 = std::min(grid.rows - 1, static_cast<int>(std::floor((omax.y - lo.y) / cell)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const int i = grid.Index(x, z);
                if (!grid.blocked[i] && o.Contains(grid.Center(i), q.radius)) grid.blocked[i] = 1;
            }
    }
    return grid;
}

// The free cell nearest to p, or -1. Only used when p's own cell is blocked.
int NearestFreeCell(const Grid& grid, Vec2 p, const NavQuery& q, bool needClearLine, int maxRing) {
    const int c = grid.CellOf(p);
    const int cx = c % grid.cols, cz = c / grid.cols;
    int best = -1;
    float bestDist = std::numeric_limits<float>::max();
    // Covers the whole square window of maxRing cells to each side, clipped to the grid, since the
    // nearest centre to p need not lie in the first ring that has a free cell.
    for (int z = std::max(0, cz - maxRing); z <= std::min(grid.rows - 1, cz + maxRing); ++z)
        for (int x = std::max(0, cx - maxRing); x <= std::min(grid.cols - 1, cx + maxRing); ++x) {
            const int i = grid.Index(x, z);
            if (grid.blocked[i]) continue;
            const float d = glm::length(grid.Center(i) - p);
            // The distance test comes first so that the line test, which goes through the
            // obstacles, runs only for cells that would improve the result.
            if (d >= bestDist || (needClearLine && !Clear(q, grid.Center(i), p))) continue;
            best = i;
            bestDist = d;
        }
    return best;
}

// Length of the shortest 8-way walk with nothing in the way: 5 cells by 2 gives 5 + 0.414 * 2 =
// 5.83 cells. It never exceeds the real cost, which A* needs for the first arrival at the goal to
// be the cheapest.
float Octile(int a, int b, const Grid& grid) {
    const float dx = static_cast<float>(std::abs(a % grid.cols - b % grid.cols));
    const float dz = static_cast<float>(std::abs(a / grid.cols - b / grid.cols));
    return (std::max(dx, dz) + (kSqrt2 - 1) * std::min(dx, dz)) * grid.cell;
}

}  // namespace

// Projects p onto the rectangle's own axes, which gives true distances only while those axes have
// unit length. Points on the edge count as inside.
bool NavFootprint::Contains(Vec2 p, float margin) const {
    const Vec2 d = p - center;
    return std::abs(glm::dot(d, axisX)) <= halfExtents.x + margin &&
           std::abs(glm::dot(d, axisZ)) <= halfExtents.y + margin;
}

bool NavFootprint::Intersects(Vec2 a, Vec2 b, float margin) const {
    // Slab test in the rectangle's own axes.
    const Vec2 la(glm::dot(a - center, axisX), glm::dot(a - center, axisZ));
    const Vec2 lb(glm::dot(b - center, axisX), glm::dot(b - center, axisZ));
    const Vec2 e = halfExtents + Vec2(margin);
    const Vec2 d = lb - la;
    // The stretch of the segment, as fractions from a to b, that lies within the slabs tested so
    // far. Going from -2 to 2 across a half width of 1 leaves 0.25 to 0.75; an empty stretch means
    // no contact.
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 2; ++i) {
        // Running parallel to the slab, the segment is in or out along its whole length, and
        // dividing by d would blow up.
        if (std::abs(d[i]) < 1e-9f) {
            if (la[i] < -e[i] || la[i] > e[i]) return false;
            continue;
        }
        float ta = (-e[i] - la[i]) / d[i], tb = (e[i] - la[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

void NavFootprint::Bounds(float margin, Vec2& min, Vec2& max) const {
    const Vec2 e = halfExtents + Vec2(margin);
    // Adds up how far both half sides reach along each world axis. Half sizes of 1 and 1 turned by
    // 45 degrees reach 0.707 + 0.707 = 1.41.
    const Vec2 reach = glm::abs(axisX) * e.x + glm::abs(axisZ) * e.y;
    min = center - reach;
    max = center + reach;
}

// Clears the path first, so the early return without a free start cell reports Invalid.
NavPathStatus NavGrid::FindPath(const NavQuery& q, NavPath& path) {
    path.Clear();
    const Vec2 s = Ground(q.start), g = Ground(q.target);
    const float y = q.start.y;
    auto corner = [y](Vec2 p) { return Vec3(p.x, y, p.y); };
    const bool targetOpen = Inside(q, g) && !Blocked(q, g);

    if (targetOpen && Inside(q, s) && Clear(q, s, g)) {
        path.corners = {corner(s), corner(g)};
        path.status = NavPathStatus::Complete;
        return path.status;
    }

    const Grid grid = BuildGrid(q, s, g);
    const int n = grid.cols * grid.rows;
    int startCell = grid.CellOf(s);
    // An agent standing in a blocked cell starts from the nearest free one anywhere on the grid.
    // No clear line is asked for, because from inside an obstacle there would be none.
    if (grid.blocked[startCell])
        startCell = NearestFreeCell(grid, s, q, false, std::max(grid.cols, grid.rows));
    if (startCell < 0) return path.status;

    // A goal cell that is free and sees the target; a target next to a wall may sit in a
    // blocked cell of its own.
    int goalCell = -1;
    // Without a goal cell the estimate is 0 throughout. The search then spreads by cost over all
    // cells it can reach and yields the one nearest the target.
    if (targetOpen) {
        goalCell = grid.CellOf(g);
        if (grid.blocked[goalCell]) goalCell = NearestFreeCell(grid, g, q, true, 2);
    }

    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> parent(n, -1);
    std::vector<char> closed(n, 0);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[startCell] = 0;
    open.push({goalCell >= 0 ? Octile(startCell, goalCell, grid) : 0, startCell});
    int nearest = startCell;
    float nearestDist = glm::length(grid.Center(startCell) - g);
    bool reached = false;

    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        const int cur = open.top().second;
        open.pop();
        // A cheaper route pushes a second entry instead of updating the first, so outdated entries
        // for a finished cell turn up here and are dropped.
        if (closed[cur]) continue;
        closed[cur] = 1;
        if (cur == goalCell) {
            reached = true;
            break;
        }
        const float d = glm::length(grid.Center(cur) - g);
        // Measured in a straight line to the target, this remembers where a partial path should
        // end.
        if (d < nearestDist) {
            nearestDist = d;
            nearest = cur;
        }
        const int cx = cur % grid.cols, cz = cur / grid.cols;
        for (int k = 0; k < 8; ++k) {
            const int nx = cx + kDx[k], nz = cz + kDz[k];
            if (nx < 0 || nz < 0 || nx >= grid.cols || nz >= grid.rows) continue;
            const int next = grid.Index(nx, nz);
            if (grid.blocked[next] || closed[next]) continue;
            // No cutting past the corner of a blocked cell.
            if (k >= 4 && (grid.blocked[grid.Index(nx, cz)] || grid.blocked[grid.Index(cx, nz)])) continue;
            const float step = (k >= 4 ? kSqrt2 : 1.0f) * grid.cell;
            const float c = cost[cur] + step;
            if (c >= cost[next]) continue;
            cost[next] = c;
            parent[next] = cur;
            open.push({c + (goalCell >= 0 ? Octile(next, goalCell, grid) : 0), next});
        }
    }

    std::vector<Vec2> raw;
    // Follows the parents back to the start cell, whose parent is -1. The chain comes out end
    // first, so the exact start is appended last and the whole list reversed.
    for (int c = reached ? goalCell : nearest; c >= 0; c = parent[c]) raw.push_back(grid.Center(c));
    raw.push_back(s);
    std::reverse(raw.begin(), raw.end());
    // Only a reached goal adds the exact target; a partial path ends at a cell centre.
    if (reached) raw.push_back(g);

    // Join corners that see each other.
    std::vector<Vec2> pulled{raw.front()};
    // From each corner, jumps to the farthest one in sight. The direct neighbour is accepted
    // without a test, so every round moves on and the loop ends.
    for (size_t i = 0; i + 1 < raw.size();) {
        size_t j = raw.size() - 1;
        while (j > i + 1 && !Clear(q, raw[i], raw[j])) --j;
        pulled.push_back(raw[j]);
        i = j;
    }
    for (Vec2 p : pulled) path.corners.push_back(corner(p));
    path.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path.status;
}

}  // namespace engine
