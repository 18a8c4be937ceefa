// Joining by shared ends into the fewest trails, then a greedy nearest-end tour. A grid of path
// ends keeps each search local, so a plot of many thousand hatch strokes orders in a moment.
#include "export/plot_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

double distance(const PlotPoint& a, const PlotPoint& b) {
    // Plotter units stay far below where the square would lose precision.
    const double dx = static_cast<double>(a.x - b.x), dy = static_cast<double>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// The paths as edges between their end points. Joining them is covering this graph with the
// fewest trails: each connected part needs one trail for every two ends of odd degree (one
// when it has none), which an Euler circuit over the part, with made-up edges pairing its odd
// ends, gives when cut at those edges.
class PathGraph {
  public:
    explicit PathGraph(std::vector<PenPath>& paths) : paths_(paths) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (paths[i].size() < 2) continue;
            add_edge(vertex(paths[i].front()), vertex(paths[i].back()), static_cast<long>(i));
        }
    }

    std::vector<PenPath> trails() {
        pair_odd_ends();
        std::vector<PenPath> out;
        for (std::size_t v = 0; v < adjacent_.size(); ++v) {
            if (next_[v] >= adjacent_[v].size()) continue;
            const std::vector<Step> circuit = euler_circuit(v);
            cut_into_trails(circuit, out);
        }
        // A dot where a path ends is inked by that path.
        for (PenPath& path : paths_)
            if (path.size() == 1 && !vertices_.count(key(path.front())))
                out.push_back(std::move(path));
        return out;
    }

  private:
    static constexpr long made_up = -1;
    // Pairing compares every two ends, across parts up to this many, within a part up to
    // the second; past it, ends are paired in order.
    static constexpr std::size_t most_compared = 512, most_compared_in_part = 64;

    struct Edge {
        std::size_t a, b;
        long path;  // made_up: pairs two odd ends
    };
    struct Step {
        std::size_t from;
        std::size_t edge;
    };

    static std::pair<long, long> key(const PlotPoint& p) { return {p.x, p.y}; }
    struct KeyHash {
        std::size_t operator()(const std::pair<long, long>& k) const {
            return std::hash<long>{}(k.first) * 0x9e3779b97f4a7c15ULL ^ std::hash<long>{}(k.second);
        }
    };

    std::size_t vertex(const PlotPoint& p) {
        const auto [at, added] = vertices_.try_emplace(key(p), points_.size());
        if (added) {
            points_.push_back(p);
            adjacent_.emplace_back();
            next_.push_back(0);
        }
        return at->second;
    }

    void add_edge(std::size_t a, std::size_t b, long path) {
        edges_.push_back({a, b, path});
        adjacent_[a].push_back(edges_.size() - 1);
        adjacent_[b].push_back(edges_.size() - 1);  // a loop counts twice, as its degree does
    }

    // Where a made-up edge pairs two odd ends, one trail stops and the next may start, so the
    // pen-up move between them is as short as that pairing: the closest ends are paired first,
    // across parts too (every made-up edge is cut again, so the count of trails is the same).
    // With too many ends to compare all, each part's ends are paired among themselves.
    void pair_odd_ends() {
        std::vector<std::size_t> odd;
        for (std::size_t v = 0; v < adjacent_.size(); ++v)
            if (adjacent_[v].size() % 2 == 1) odd.push_back(v);
        if (odd.size() <= most_compared) {
            pair_closest_first(odd, most_compared);
        } else {
            std::vector<std::size_t> part(adjacent_.size());
            for (std::size_t v = 0; v < adjacent_.size(); ++v) part[v] = v;
            const auto root = [&](std::size_t v) {
                while (part[v] != v) v = part[v] = part[part[v]];
                return v;
            };
            for (const Edge& e : edges_) part[root(e.a)] = root(e.b);
            std::map<std::size_t, std::vector<std::size_t>> odd_by_part;
            for (const std::size_t v : odd) odd_by_part[root(v)].push_back(v);
            for (const auto& [root_vertex, ends] : odd_by_part)
                pair_closest_first(ends, most_compared_in_part);
        }
        used_.assign(edges_.size(), false);
    }

    void pair_closest_first(const std::vector<std::size_t>& odd, std::size_t most) {
        if (odd.size() > most) {
            for (std::size_t i = 0; i + 1 < odd.size(); i += 2)
                add_edge(odd[i], odd[i + 1], made_up);
            return;
        }
        // Closest pair first, ties by place in the list, is the pairing in which each pair is
        // the closest of either end's: a chain of nearest ends, each nearer than the last,
        // ends in two ends nearest to each other, which that order pairs too.
        std::vector<bool> paired(odd.size(), false);
        const auto nearer = [&](std::size_t i, std::size_t j, std::size_t k, double dj, double dk) {
            if (dj != dk) return dj < dk;
            return std::minmax(i, j) < std::minmax(i, k);
        };
        const auto nearest = [&](std::size_t i) {
            std::size_t best = odd.size();
            double best_length = 0;
            for (std::size_t j = 0; j < odd.size(); ++j) {
                if (j == i || paired[j]) continue;
                const double length = distance(points_[odd[i]], points_[odd[j]]);
                if (best == odd.size() || nearer(i, j, best, length, best_length)) {
                    best = j;
                    best_length = length;
                }
            }
            return best;
        };
        struct Pair {
            double length;
            std::size_t a, b;
        };
        std::vector<Pair> pairs;
        std::vector<std::size_t> chain;
        for (std::size_t first = 0; first < odd.size(); ++first) {
            if (paired[first]) continue;
            chain.assign(1, first);
            while (!chain.empty()) {
                const std::size_t end = chain.back();
                const std::size_t next = nearest(end);
                if (next == odd.size()) break;  // the last end left, unpaired
                if (chain.size() > 1 && chain[chain.size() - 2] == next) {
                    paired[end] = paired[next] = true;
                    const auto [a, b] = std::minmax(end, next);
                    pairs.push_back({distance(points_[odd[a]], points_[odd[b]]), a, b});
                    chain.resize(chain.size() - 2);
                } else {
                    chain.push_back(next);
                }
            }
        }
        // The made-up edges go in closest first, as the walk over them depends on that order.
        std::sort(pairs.begin(), pairs.end(), [](const Pair& l, const Pair& r) {
            return l.length != r.length ? l.length < r.length
                                        : std::pair{l.a, l.b} < std::pair{r.a, r.b};
        });
        for (const Pair& p : pairs) add_edge(odd[p.a], odd[p.b], made_up);
    }

    std::size_t other_end(const Edge& e, std::size_t v) const { return e.a == v ? e.b : e.a; }

    // Hierholzer's walk: the steps of a closed trail through every edge of v's part.
    std::vector<Step> euler_circuit(std::size_t start) {
        struct Visit {
            std::size_t vertex;
            long edge;  // the edge it was reached by (-1 for the start)
        };
        std::vector<Visit> stack{{start, -1}};
        std::vector<Visit> finished;
        while (!stack.empty()) {
            const std::size_t v = stack.back().vertex;
            std::size_t& next = next_[v];
            while (next < adjacent_[v].size() && used_[adjacent_[v][next]]) ++next;
            if (next < adjacent_[v].size()) {
                const std::size_t e = adjacent_[v][next];
                used_[e] = true;
                stack.push_back({other_end(edges_[e], v), static_cast<long>(e)});
            } else {
                finished.push_back(stack.back());
                stack.pop_back();
            }
        }
        // The finished visits in order form the circuit: each one's edge leads to the next.
        std::vector<Step> circuit;
        for (std::size_t i = 0; i + 1 < finished.size(); ++i)
            circuit.push_back({finished[i].vertex, static_cast<std::size_t>(finished[i].edge)});
        return circuit;
    }

    void cut_into_trails(const std::vector<Step>& circuit, std::vector<PenPath>& out) {
        // Start just after a made-up edge, so that every cut falls between trails.
        std::size_t first = 0;
        for (std::size_t i = 0; i < circuit.size(); ++i)
            if (edges_[circuit[i].edge].path == made_up) {
                first = (i + 1) % circuit.size();
                break;
            }
        PenPath trail;
        for (std::size_t n = 0; n < circuit.size(); ++n) {
            const Step& step = circuit[(first + n) % circuit.size()];
            const Edge& edge = edges_[step.edge];
            if (edge.path == made_up) {
                if (!trail.empty()) out.push_back(std::move(trail));
                trail.clear();
                continue;
            }
            PenPath& path = paths_[static_cast<std::size_t>(edge.path)];
            if (!(path.front() == points_[step.from])) std::reverse(path.begin(), path.end());
            trail.insert(trail.end(), path.begin() + (trail.empty() ? 0 : 1), path.end());
        }
        if (!trail.empty()) out.push_back(std::move(trail));
    }

    std::vector<PenPath>& paths_;
    // Vertices are numbered as they are met, so the map's own order plays no part.
    std::unordered_map<std::pair<long, long>, std::size_t, KeyHash> vertices_;
    std::vector<PlotPoint> points_;
    std::vector<std::vector<std::size_t>> adjacent_;
    std::vector<std::size_t> next_;
    std::vector<Edge> edges_;
    std::vector<bool> used_;
};

std::vector<PenPath> joined(std::vector<PenPath> paths) {
    return PathGraph(paths).trails();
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

// A closed path may start at any of its points: at the one nearest the pen.
void start_nearest(PenPath& path, const PlotPoint& at) {
    if (path.size() < 3 || !(path.front() == path.back())) return;
    std::size_t best = 0;
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        if (distance(path[i], at) < distance(path[best], at)) best = i;
    if (best == 0) return;
    path.pop_back();
    std::rotate(path.begin(), path.begin() + static_cast<long>(best), path.end());
    path.push_back(path.front());
}

// Improving the order keeps each search within this many neighbouring places, and stops after
// this many passes, so that a plot of many thousand paths still orders in a moment.
constexpr std::size_t window = 24;
constexpr int most_passes = 3;

// The paths in their order, with each one's ends kept beside them in one array: the searches
// read only the ends, and reading them there spares a trip to every path's own points.
class Tour {
  public:
    Tour(std::vector<PenPath>& paths, const PlotPoint& start) : paths_(paths), start_(start) {
        ends_.reserve(paths.size());
        for (const PenPath& path : paths) ends_.push_back({path.front(), path.back()});
    }

    std::size_t size() const { return paths_.size(); }
    const PlotPoint& front(std::size_t i) const { return ends_[i].front; }
    const PlotPoint& back(std::size_t i) const { return ends_[i].back; }
    PlotPoint end_before(std::size_t i) const { return i == 0 ? start_ : ends_[i - 1].back; }
    PenPath& path(std::size_t i) { return paths_[i]; }

    // Paths first..end drawn in the opposite order, each backwards.
    void reverse_run(std::size_t first, std::size_t end) {
        std::reverse(paths_.begin() + offset(first), paths_.begin() + offset(end));
        std::reverse(ends_.begin() + offset(first), ends_.begin() + offset(end));
        for (std::size_t k = first; k < end; ++k) {
            std::reverse(paths_[k].begin(), paths_[k].end());
            std::swap(ends_[k].front, ends_[k].back);
        }
    }

    void rotate(std::size_t first, std::size_t middle, std::size_t end) {
        std::rotate(paths_.begin() + offset(first), paths_.begin() + offset(middle),
                    paths_.begin() + offset(end));
        std::rotate(ends_.begin() + offset(first), ends_.begin() + offset(middle),
                    ends_.begin() + offset(end));
    }

    // A closed path started at its point `at` instead.
    void start_closed_at(std::size_t i, std::size_t at) {
        PenPath& path = paths_[i];
        path.pop_back();
        std::rotate(path.begin(), path.begin() + offset(at), path.end());
        path.push_back(path.front());
        ends_[i] = {path.front(), path.back()};
    }

  private:
    struct Ends {
        PlotPoint front, back;
    };
    static long offset(std::size_t i) { return static_cast<long>(i); }

    std::vector<PenPath>& paths_;
    PlotPoint start_;
    std::vector<Ends> ends_;
};

// Reversing a run of consecutive paths (each drawn backwards) where that shortens the two
// moves around it.
bool shorten_by_reversals(Tour& tour) {
    bool improved = false;
    const std::size_t n = tour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PlotPoint before = tour.end_before(i);
        for (std::size_t j = i; j < std::min(n, i + window); ++j) {
            double now = distance(before, tour.front(i)), then = distance(before, tour.back(j));
            if (j + 1 < n) {
                now += distance(tour.back(j), tour.front(j + 1));
                then += distance(tour.front(i), tour.front(j + 1));
            }
            if (then + 1e-9 >= now) continue;
            tour.reverse_run(i, j + 1);
            improved = true;
        }
    }
    return improved;
}

// Moving a run of one or two consecutive paths to another place nearby, reversed where that
// is shorter, where the moves saved around its old place outweigh those added at the new one.
bool shorten_by_moves(Tour& tour) {
    constexpr std::size_t longest = 2, near = window / 2;
    bool improved = false;
    const std::size_t n = tour.size();
    for (std::size_t length = 1; length <= longest; ++length) {
        for (std::size_t i = 0; i + length <= n; ++i) {
            const std::size_t end = i + length;
            const PlotPoint before = tour.end_before(i);
            const PlotPoint first = tour.front(i), last = tour.back(end - 1);
            double saved = distance(before, first);
            if (end < n)
                saved += distance(last, tour.front(end)) - distance(before, tour.front(end));
            double best = saved - 1e-9;
            std::size_t best_place = n + 1;
            bool best_reversed = false;
            const std::size_t lowest = i > near ? i - near : 0;
            for (std::size_t k = lowest; k <= std::min(n, end + near); ++k) {
                if (k >= i && k <= end) continue;
                // Placed before path k, after the pen's position a.
                const PlotPoint a = tour.end_before(k);
                double forward = distance(a, first), backward = distance(a, last);
                if (k < n) {
                    const PlotPoint b = tour.front(k);
                    const double kept = distance(a, b);
                    forward += distance(last, b) - kept;
                    backward += distance(first, b) - kept;
                }
                if (forward < best || backward < best) {
                    best_reversed = backward < forward;
                    best = std::min(forward, backward);
                    best_place = k;
                }
            }
            if (best_place > n) continue;
            std::size_t at = best_place;
            if (best_place < i) {
                tour.rotate(best_place, i, end);
            } else {
                tour.rotate(i, end, best_place);
                at = best_place - length;
            }
            if (best_reversed) tour.reverse_run(at, at + length);
            improved = true;
        }
    }
    return improved;
}

// A closed path may start at any of its points: at the one that makes the moves into it and out
// of it shortest.
bool shorten_by_new_starts(Tour& tour) {
    bool improved = false;
    for (std::size_t i = 0; i < tour.size(); ++i) {
        const PenPath& path = tour.path(i);
        if (path.size() < 3 || !(path.front() == path.back())) continue;
        const PlotPoint before = tour.end_before(i);
        const auto cost = [&](const PlotPoint& p) {
            return distance(before, p) + (i + 1 < tour.size() ? distance(p, tour.front(i + 1)) : 0);
        };
        std::size_t best = 0;
        for (std::size_t k = 1; k + 1 < path.size(); ++k)
            if (cost(path[k]) + 1e-9 < cost(path[best])) best = k;
        if (best == 0) continue;
        tour.start_closed_at(i, best);
        improved = true;
    }
    return improved;
}

void shorten(std::vector<PenPath>& paths, const PlotPoint& start) {
    Tour tour(paths, start);
    for (int pass = 0; pass < most_passes; ++pass) {
        bool improved = shorten_by_reversals(tour);
        improved = shorten_by_moves(tour) || improved;
        improved = shorten_by_new_starts(tour) || improved;
        if (!improved) break;
    }
}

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
        start_nearest(path, at);
        at = path.back();
        out.push_back(std::move(path));
    }
    shorten(out, start);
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
