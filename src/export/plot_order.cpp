// Joining by shared ends, then a greedy nearest-end tour. A grid of path ends keeps each
// search local, so a plot of many thousand hatch strokes orders in a moment.
#include "export/plot_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

using EndIndex = std::map<std::pair<long, long>, std::vector<std::size_t>>;

std::pair<long, long> key(const PlotPoint& p) {
    return {p.x, p.y};
}

// An unused path with an end at `at`, taken from the index; the path it was is returned
// turned so that it starts at `at`.
bool take_path_from(const PlotPoint& at, EndIndex& ends, std::vector<PenPath>& paths,
                    std::vector<bool>& used, PenPath& out) {
    const auto found = ends.find(key(at));
    if (found == ends.end()) return false;
    for (const std::size_t i : found->second) {
        if (used[i]) continue;
        used[i] = true;
        out = std::move(paths[i]);
        if (!(out.front() == at)) std::reverse(out.begin(), out.end());
        return true;
    }
    return false;
}

void append_path(PenPath& chain, const PenPath& next) {
    // next starts where chain ends.
    chain.insert(chain.end(), next.begin() + 1, next.end());
}

std::vector<PenPath> joined(std::vector<PenPath> paths) {
    EndIndex ends;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ends[key(paths[i].front())].push_back(i);
        if (paths[i].size() > 1) ends[key(paths[i].back())].push_back(i);
    }
    std::vector<bool> used(paths.size(), false);
    std::vector<PenPath> out;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        PenPath chain = std::move(paths[i]);
        PenPath next;
        while (take_path_from(chain.back(), ends, paths, used, next)) append_path(chain, next);
        while (take_path_from(chain.front(), ends, paths, used, next)) {
            std::reverse(chain.begin(), chain.end());
            append_path(chain, next);
        }
        out.push_back(std::move(chain));
    }
    return out;
}

double distance(const PlotPoint& a, const PlotPoint& b) {
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

// Path ends bucketed in square cells.
class EndGrid {
  public:
    explicit EndGrid(const std::vector<PenPath>& paths) : paths_(paths) {
        if (paths.empty()) return;
        left_ = right_ = paths.front().front().x;
        bottom_ = top_ = paths.front().front().y;
        for (const PenPath& path : paths)
            for (const PlotPoint& p : {path.front(), path.back()}) {
                left_ = std::min(left_, p.x);
                right_ = std::max(right_, p.x);
                bottom_ = std::min(bottom_, p.y);
                top_ = std::max(top_, p.y);
            }
        columns_ = static_cast<long>((right_ - left_) / cell) + 1;
        rows_ = static_cast<long>((top_ - bottom_) / cell) + 1;
        cells_.resize(static_cast<std::size_t>(columns_ * rows_));
        for (std::size_t i = 0; i < paths.size(); ++i) {
            cells_[cell_of(paths[i].front())].push_back({i, false});
            if (paths[i].size() > 1) cells_[cell_of(paths[i].back())].push_back({i, true});
        }
        used_.assign(paths.size(), false);
    }

    // The unused path end nearest `at`: the path and whether that end is its last point.
    std::pair<std::size_t, bool> nearest(const PlotPoint& at) {
        const long cx = std::clamp((at.x - left_) / cell, 0L, columns_ - 1);
        const long cy = std::clamp((at.y - bottom_) / cell, 0L, rows_ - 1);
        double best = std::numeric_limits<double>::infinity();
        std::pair<std::size_t, bool> found{paths_.size(), false};
        const long most = std::max(columns_, rows_);
        for (long ring = 0; ring <= most; ++ring) {
            for (long y = cy - ring; y <= cy + ring; ++y) {
                if (y < 0 || y >= rows_) continue;
                const bool edge_row = y == cy - ring || y == cy + ring;
                for (long x = cx - ring; x <= cx + ring; x += edge_row ? 1 : 2 * ring) {
                    if (x >= 0 && x < columns_) visit(x, y, at, best, found);
                    if (ring == 0) break;
                }
            }
            // Every end outside this ring lies at least `ring` cells away.
            if (found.first != paths_.size() && best <= static_cast<double>(ring * cell)) break;
        }
        used_[found.first] = true;
        return found;
    }

  private:
    static constexpr long cell = 256;

    struct End {
        std::size_t path;
        bool last;
    };

    std::size_t cell_of(const PlotPoint& p) const {
        return static_cast<std::size_t>((p.y - bottom_) / cell * columns_ + (p.x - left_) / cell);
    }

    void visit(long x, long y, const PlotPoint& at, double& best,
               std::pair<std::size_t, bool>& found) {
        std::vector<End>& ends = cells_[static_cast<std::size_t>(y * columns_ + x)];
        // Ends of paths already drawn are dropped as they are met.
        std::erase_if(ends, [&](const End& e) { return used_[e.path]; });
        for (const End& e : ends) {
            const PenPath& path = paths_[e.path];
            const double d = distance(at, e.last ? path.back() : path.front());
            if (d < best || (d == best && e.path < found.first)) {
                best = d;
                found = {e.path, e.last};
            }
        }
    }

    const std::vector<PenPath>& paths_;
    long left_ = 0, right_ = 0, bottom_ = 0, top_ = 0, columns_ = 1, rows_ = 1;
    std::vector<std::vector<End>> cells_;
    std::vector<bool> used_;
};

}  // namespace

std::vector<PenPath> joined_and_ordered(std::vector<PenPath> paths, PlotPoint start) {
    std::vector<PenPath> chains = joined(std::move(paths));
    EndGrid grid(chains);
    std::vector<PenPath> out;
    out.reserve(chains.size());
    PlotPoint at = start;
    for (std::size_t n = 0; n < chains.size(); ++n) {
        const auto [i, from_last] = grid.nearest(at);
        PenPath path = std::move(chains[i]);
        if (from_last) std::reverse(path.begin(), path.end());
        at = path.back();
        out.push_back(std::move(path));
    }
    return out;
}

double pen_up_travel(const std::vector<PenPath>& paths, PlotPoint start) {
    double total = 0;
    PlotPoint at = start;
    for (const PenPath& path : paths) {
        total += distance(at, path.front());
        at = path.back();
    }
    return total;
}
