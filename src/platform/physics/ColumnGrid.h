#pragma once
// A flat grid of square columns (x, z) over a set of boxes, for the ray
// index (internal to the physics folder): a short ray looks at the few
// columns under it instead of walking a tree from its root. Each box is
// listed in every column it overlaps; a ray is shown each box once.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::physics_detail {

class ColumnGrid {
public:
    explicit ColumnGrid(float cell) : cell_(cell) {}

    bool empty() const { return w_ == 0; }

    // `bounds(i, lo, hi)` gives box i of `count`.
    template <class Bounds>
    void build(size_t count, Bounds&& bounds) {
        cellStart_.clear();
        cellItems_.clear();
        w_ = h_ = 0;
        seen_.assign(count, 0);
        ray_ = 0;
        if (count == 0) return;
        btVector3 lo, hi, a, b;
        bounds(0, lo, hi);
        for (size_t i = 1; i < count; ++i) {
            bounds(i, a, b);
            lo.setMin(a);
            hi.setMax(b);
        }
        x0_ = lo.x();
        z0_ = lo.z();
        w_ = int((hi.x() - lo.x()) / cell_) + 1;
        h_ = int((hi.z() - lo.z()) / cell_) + 1;
        auto cellRange = [&](size_t i, int& x0, int& x1, int& z0, int& z1) {
            bounds(i, a, b);
            x0 = std::clamp(int((a.x() - x0_) / cell_), 0, w_ - 1);
            x1 = std::clamp(int((b.x() - x0_) / cell_), 0, w_ - 1);
            z0 = std::clamp(int((a.z() - z0_) / cell_), 0, h_ - 1);
            z1 = std::clamp(int((b.z() - z0_) / cell_), 0, h_ - 1);
        };
        std::vector<uint32_t> n(size_t(w_) * size_t(h_) + 1, 0);
        for (size_t i = 0; i < count; ++i) {
            int x0, x1, z0, z1;
            cellRange(i, x0, x1, z0, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) ++n[size_t(z) * size_t(w_) + size_t(x)];
        }
        cellStart_.assign(n.size(), 0);
        for (size_t c = 1; c < n.size(); ++c) cellStart_[c] = cellStart_[c - 1] + n[c - 1];
        cellItems_.assign(cellStart_.back(), 0);
        std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (size_t i = 0; i < count; ++i) {
            int x0, x1, z0, z1;
            cellRange(i, x0, x1, z0, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) cellItems_[fill[size_t(z) * size_t(w_) + size_t(x)]++] = uint32_t(i);
        }
    }

    // Calls `visit(i)` once for each box listed in a column the bounds
    // rayLo..rayHi overlap (in x and z).
    template <class Visit>
    void visit(const btVector3& rayLo, const btVector3& rayHi, Visit&& visit) {
        if (w_ == 0) return;
        if (++ray_ == 0) {  // wrapped: forget every mark
            std::fill(seen_.begin(), seen_.end(), 0);
            ray_ = 1;
        }
        const int x0 = std::max(0, int(std::floor((rayLo.x() - x0_) / cell_)));
        const int x1 = std::min(w_ - 1, int(std::floor((rayHi.x() - x0_) / cell_)));
        const int z0 = std::max(0, int(std::floor((rayLo.z() - z0_) / cell_)));
        const int z1 = std::min(h_ - 1, int(std::floor((rayHi.z() - z0_) / cell_)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const size_t c = size_t(z) * size_t(w_) + size_t(x);
                for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                    const uint32_t i = cellItems_[k];
                    if (seen_[i] == ray_) continue;
                    seen_[i] = ray_;
                    visit(i);
                }
            }
        }
    }

private:
    float cell_;
    std::vector<uint32_t> seen_;  // the ray that last looked at each box
    uint32_t ray_ = 0;
    std::vector<uint32_t> cellStart_, cellItems_;  // per column, the boxes listed (cellStart_ into cellItems_)
    float x0_ = 0, z0_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace platform::physics_detail
