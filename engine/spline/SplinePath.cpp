#include "engine/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

ZUVO_COMPONENT(SplinePath, Component) {
    t.Field("points", &SplinePath::points);
    t.Field("closed", &SplinePath::closed);
}

namespace {

// Table entries per segment. Lengths between entries are integrated exactly, so this only
// sets how close the first guess of a search is.
constexpr int kSamplesPerSegment = 16;
// Table pieces under one bound of the nearest-point search: short runs pass over more.
constexpr size_t kPiecesPerRun = 4;
constexpr float kAlpha = 0.5f;  // centripetal
constexpr float kTiny = 1e-6f;

// Five-point Gauss-Legendre rule on [-1, 1]: exact for the smooth speed of a cubic to far
// below float precision over a table step.
constexpr double kGaussX[5] = {0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                               0.9061798459386640};
constexpr double kGaussW[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                               0.2369268850561891};

}  // namespace

void SplinePath::EnsureBuilt() const {
    // Asked on every sample: the points are compared as bytes (a long course has hundreds).
    if (built_ && builtClosed_ == closed && builtPoints_.size() == points.size() &&
        (points.empty() ||
         std::memcmp(builtPoints_.data(), points.data(), points.size() * sizeof(Vec3)) == 0))
        return;
    Build();
}

void SplinePath::Build() const {
    built_ = true;
    ++revision_;
    builtPoints_ = points;
    builtClosed_ = closed;
    segments_.clear();
    distances_.clear();
    samples_.clear();
    pieceBounds_.clear();

    const int n = static_cast<int>(points.size());
    if (n < 2) return;
    const bool loop = closed && n >= 3;
    const int count = loop ? n : n - 1;
    // Open ends get mirrored phantom neighbours, so the curve leaves the end points straight.
    auto point = [&](int i) -> Vec3 {
        if (loop) return points[static_cast<size_t>((i % n + n) % n)];
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= n) return 2.0f * points[static_cast<size_t>(n - 1)] - points[static_cast<size_t>(n - 2)];
        return points[static_cast<size_t>(i)];
    };
    segments_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        Segment s;
        if (glm::length(p2 - p1) < kTiny) {
            // Repeated point: the segment collapses to it instead of growing a tiny loop.
            s = {Vec3(0), Vec3(0), Vec3(0), p1, Vec3(0), Vec3(0)};
        } else {
            const float t01 = std::max(std::pow(glm::length(p1 - p0), kAlpha), kTiny);
            const float t12 = std::pow(glm::length(p2 - p1), kAlpha);
            const float t23 = std::max(std::pow(glm::length(p3 - p2), kAlpha), kTiny);
            // Tangents of the non-uniform Catmull-Rom, rescaled to u in 0..1 (cubic Hermite form).
            const Vec3 m1 = p2 - p1 + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
            const Vec3 m2 = p2 - p1 + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
            s.a = 2.0f * (p1 - p2) + m1 + m2;
            s.b = -3.0f * (p1 - p2) - 2.0f * m1 - m2;
            s.c = m1;
            s.d = p1;
            s.a3 = 3.0f * s.a;
            s.b2 = 2.0f * s.b;
        }
        segments_.push_back(s);
    }

    const size_t total = static_cast<size_t>(count * kSamplesPerSegment + 1);
    distances_.reserve(total);
    samples_.reserve(total);
    distances_.push_back(0);
    samples_.push_back(segments_.front().At(0));
    for (size_t k = 0; k + 1 < total; ++k) {
        const double next = static_cast<double>(k + 1) / kSamplesPerSegment;
        distances_.push_back(distances_.back() + ArcLength(k, next));
        samples_.push_back(LocalAt(next));
    }
    BoundPieces();
}

void SplinePath::BoundPieces() const {
    pieceBounds_.clear();
    const size_t pieces = samples_.size() - 1;
    for (size_t first = 0; first < pieces; first += kPiecesPerRun) {
        const size_t last = std::min(first + kPiecesPerRun, pieces);  // its end sample
        Vec3 lo = samples_[first], hi = lo;
        for (size_t k = first + 1; k <= last; ++k) {
            lo = glm::min(lo, samples_[k]);
            hi = glm::max(hi, samples_[k]);
        }
        PieceBound bound;
        bound.center = (lo + hi) * 0.5f;
        for (size_t k = first; k <= last; ++k)
            bound.radius = std::max(bound.radius, glm::length(samples_[k] - bound.center));
        // Generous against float rounding in the distances compared with it.
        const Vec3 size = glm::max(glm::abs(lo), glm::abs(hi));
        const float magnitude = std::max({size.x, size.y, size.z, bound.radius});
        bound.radius += 1e-3f * (1.0f + magnitude);
        pieceBounds_.push_back(bound);
    }
}

double SplinePath::ArcLength(size_t entry, double param) const {
    // From table entry `entry` to param, both inside the entry's segment.
    const size_t seg = std::min(entry / kSamplesPerSegment, segments_.size() - 1);
    const double u0 = static_cast<double>(entry) / kSamplesPerSegment - static_cast<double>(seg);
    const double u1 = param - static_cast<double>(seg);
    const double half = (u1 - u0) / 2, mid = (u0 + u1) / 2;
    double sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += kGaussW[i] * glm::length(segments_[seg].Tangent(static_cast<float>(mid + half * kGaussX[i])));
    return sum * half;
}

double SplinePath::ParamAtDistance(double distance) const {
    const double total = distances_.back();
    if (distance <= 0) return 0;
    if (distance >= total) return SegmentCount();
    // The entry k with distances_[k] <= distance < distances_[k + 1]: the last one searched or
    // its neighbour nearly always, else a binary search.
    size_t k = std::min(searchEntry_, distances_.size() - 2);
    auto holds = [&](size_t entry) { return distances_[entry] <= distance && distance < distances_[entry + 1]; };
    if (!holds(k)) {
        if (k + 2 < distances_.size() && holds(k + 1)) {
            ++k;
        } else {
            auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
            k = std::min(static_cast<size_t>(it - distances_.begin()) - 1, distances_.size() - 2);
        }
    }
    searchEntry_ = k;
    const double lo = static_cast<double>(k) / kSamplesPerSegment;
    const double hi = static_cast<double>(k + 1) / kSamplesPerSegment;
    const double span = distances_[k + 1] - distances_[k];
    if (span <= 0) return lo;
    // Linear first guess, then Newton on the integrated length: speed varies inside a step.
    double param = lo + (hi - lo) * (distance - distances_[k]) / span;
    for (int i = 0; i < 4; ++i) {
        const double speed = glm::length(LocalTangent(param));
        if (speed < kTiny) break;
        const double error = distances_[k] + ArcLength(k, param) - distance;
        param = std::clamp(param - error / speed, lo, hi);
        if (std::abs(error) < 1e-9 * total) break;
    }
    return param;
}

double SplinePath::DistanceAtParam(double param) const {
    if (param <= 0) return 0;
    if (param >= SegmentCount()) return distances_.back();
    const size_t k = std::min(static_cast<size_t>(param * kSamplesPerSegment), distances_.size() - 2);
    return distances_[k] + ArcLength(k, param);
}

Vec3 SplinePath::LocalAt(double param) const {
    const int i = std::clamp(static_cast<int>(param), 0, SegmentCount() - 1);
    return segments_[static_cast<size_t>(i)].At(static_cast<float>(param - i));
}

Vec3 SplinePath::LocalTangent(double param) const {
    const int i = std::clamp(static_cast<int>(param), 0, SegmentCount() - 1);
    return segments_[static_cast<size_t>(i)].Tangent(static_cast<float>(param - i));
}

double SplinePath::Wrap(double percent) const {
    if (builtClosed_ && builtPoints_.size() >= 3) {
        percent -= std::floor(percent);
        return percent;
    }
    return std::clamp(percent, 0.0, 1.0);
}

const SplinePath::Placement& SplinePath::Placed() const {
    const Transform& tr = transform();
    if (!placed_.known || placed_.pose != tr.PoseVersion()) {
        // Reading the pose freshens it, so any later move shows in its version.
        placed_.toWorld = tr.LocalToWorld();
        placed_.forward = tr.Forward();
        placed_.up = tr.Up();
        placed_.right = tr.Right();
        placed_.scale = std::cbrt(std::abs(glm::determinant(glm::mat3(placed_.toWorld))));
        placed_.pose = tr.PoseVersion();
        placed_.known = true;
    }
    return placed_;
}

float SplinePath::ScaleFactor() const { return Placed().scale; }

SplineSample SplinePath::Evaluate(double percent) const {
    EnsureBuilt();
    const Placement& placed = Placed();
    SplineSample s;
    s.percent = Wrap(percent);
    Vec3 localPos(0), localDir(0);
    if (segments_.empty()) {
        if (!points.empty()) localPos = points[0];
    } else {
        const double param = ParamAtDistance(s.percent * distances_.back());
        localPos = LocalAt(param);
        localDir = LocalTangent(param);
        if (glm::length(localDir) < kTiny) {
            // Flat spot (a repeated point): take the direction across the table neighbours.
            const size_t k = static_cast<size_t>(param * kSamplesPerSegment);
            const size_t lo = k > 0 ? k - 1 : 0;
            const size_t hi = std::min(k + 2, samples_.size() - 1);
            localDir = samples_[hi] - samples_[lo];
        }
    }
    const Mat4& m = placed.toWorld;
    s.position = Vec3(m * Vec4(localPos, 1));
    const Vec3 dir = glm::mat3(m) * localDir;
    s.forward = glm::length(dir) > kTiny ? glm::normalize(dir) : placed.forward;
    Vec3 right = glm::cross(placed.up, s.forward);
    if (glm::length(right) < kTiny) right = placed.right - s.forward * glm::dot(placed.right, s.forward);
    s.right = glm::normalize(right);
    s.up = glm::cross(s.forward, s.right);
    return s;
}

double SplinePath::Length() const {
    EnsureBuilt();
    if (distances_.empty()) return 0;
    return distances_.back() * ScaleFactor();
}

double SplinePath::Travel(double fromPercent, float distance) const {
    const double length = Length();
    if (length <= 0) return Wrap(fromPercent);
    return Wrap(fromPercent + distance / length);
}

double SplinePath::PointPercent(int index) const {
    EnsureBuilt();
    if (segments_.empty() || index <= 0) return 0;
    if (index >= SegmentCount()) return 1;
    return distances_[static_cast<size_t>(index * kSamplesPerSegment)] / distances_.back();
}

double SplinePath::Project(const Vec3& worldPoint) const {
    EnsureBuilt();
    if (segments_.empty() || distances_.back() <= 0) return 0;
    const Vec3 x = transform().InverseTransformPoint(worldPoint);

    // Nearest point of the table's polyline first: the first piece at the least distance. A
    // run of pieces whose bound is farther than some piece already measured cannot hold it,
    // so a run near the point is measured first and the others are passed over.
    const size_t pieces = samples_.size() - 1;
    const Vec3 far = glm::abs(x);
    const float slack = 1e-3f * (1.0f + std::max({far.x, far.y, far.z}));
    float best = std::numeric_limits<float>::max();
    double bestParam = 0;
    auto measure = [&](size_t run) {
        const size_t end = std::min((run + 1) * kPiecesPerRun, pieces);
        for (size_t k = run * kPiecesPerRun; k < end; ++k) {
            const Vec3 a = samples_[k], ab = samples_[k + 1] - a;
            const float len2 = glm::dot(ab, ab);
            const float f = len2 > 0 ? Clamp01(glm::dot(x - a, ab) / len2) : 0;
            const Vec3 d = a + ab * f - x;
            const float dist2 = glm::dot(d, d);
            if (dist2 < best) {
                best = dist2;
                bestParam = (static_cast<double>(k) + f) / kSamplesPerSegment;
            }
        }
    };
    auto centerDistance2 = [&](size_t run) {
        const Vec3 d = x - pieceBounds_[run].center;
        return glm::dot(d, d);
    };
    size_t nearRun = 0;
    float nearDistance2 = centerDistance2(0);
    for (size_t run = 1; run < pieceBounds_.size(); ++run)
        if (const float d2 = centerDistance2(run); d2 < nearDistance2) {
            nearDistance2 = d2;
            nearRun = run;
        }
    measure(nearRun);
    float reach = std::sqrt(best);  // no nearer piece lies in a run whose bound is beyond this
    best = std::numeric_limits<float>::max();
    for (size_t run = 0; run < pieceBounds_.size(); ++run) {
        const float beyond = pieceBounds_[run].radius + slack + reach;
        if (centerDistance2(run) > beyond * beyond) continue;
        measure(run);
        reach = std::min(reach, std::sqrt(best));
    }
    // ... then the curve itself, by bisection on the slope of the squared distance, which
    // is negative before the nearest point and positive after it.
    constexpr double kStep = 1.0 / kSamplesPerSegment;
    double lo = std::max(0.0, bestParam - kStep);
    double hi = std::min(static_cast<double>(SegmentCount()), bestParam + kStep);
    auto slope = [&](double p) { return glm::dot(LocalAt(p) - x, LocalTangent(p)); };
    double param;
    if (slope(lo) >= 0) {
        param = lo;
    } else if (slope(hi) <= 0) {
        param = hi;
    } else {
        for (int i = 0; i < 40; ++i) {
            const double mid = (lo + hi) / 2;
            (slope(mid) < 0 ? lo : hi) = mid;
        }
        param = (lo + hi) / 2;
    }
    return DistanceAtParam(param) / distances_.back();
}

}  // namespace engine
