// The plot's order: on scattered lines and on three lines of lettering in three fonts, the
// joined, nearest-first plot lifts the pen no more often than the strokes' connected chains
// need, travels far less with the pen up than the plain order, and hp2xx renders the same
// ink from both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "export/drawing_trace.h"
#include "export/exporters.h"
#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& line) {
    return "\"" + line + "\"";
}

void write_list(const fs::path& path, const std::vector<std::string>& list,
                const std::vector<std::string>& texts) {
    std::string file;
    for (const std::string& line : list) file += quoted(line) + "\r\n";
    file += quoted("1 160    100    0      0      0      1   1                  ") + "\r\n";
    file += quoted("TEXT") + "\r\n";
    for (const std::string& line : texts) file += quoted(line) + "\r\n";
    write_file_bytes(path, std::vector<std::uint8_t>(file.begin(), file.end()));
}

std::string field(double value) {
    std::ostringstream out;
    out << value;
    std::string text = out.str();
    text.resize(7, ' ');
    return text;
}

// 60 short lines strewn over the screen: a reference point and a line from it each.
fs::path scattered_lines() {
    fs::path file = make_temp_folder() / "LINES.PIC";
    std::vector<std::string> list{" 8 0`"};
    unsigned seed = 12345;
    const auto next = [&](int most) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(most));
    };
    for (int i = 0; i < 60; ++i) {
        const int x = 20 + next(280), y = 15 + next(170);
        const int dx = next(41) - 20, dy = next(31) - 15;
        const std::string records = "." + field(x) + field(y) + "l" + field(x + dx) + field(y + dy);
        if (list.back().size() + records.size() > 250) list.emplace_back();
        list.back() += records;
    }
    write_list(file, list, {});
    return file;
}

std::string text_record(char font, int x, int y, double scale_x, double scale_y,
                        const std::string& text) {
    std::string record(100, ' ');
    record[0] = font;
    record.replace(1, 7, field(x));
    record.replace(8, 7, field(y));
    record.replace(15, 7, field(scale_x));
    record.replace(22, 7, field(scale_y));
    record.replace(29, text.size(), text);
    record.replace(69, 3, field(static_cast<double>(text.size())).substr(0, 3));
    record[72] = '0';
    return record;
}

fs::path lettering() {
    fs::path file = make_temp_folder() / "LETTERS.PIC";
    write_list(file, {" 8 0`XXX"},
               {text_record('1', 20, 60, 0.33, 0.6, "PLOTTERS DRAW"),
                text_record('2', 20, 115, 0.22, 0.45, "LINES OF TEXT"),
                text_record('3', 20, 170, 0.33, 0.6, "IN THREE FONTS")});
    return file;
}

struct Point {
    long x, y;
    bool operator<(const Point& o) const { return x != o.x ? x < o.x : y < o.y; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// The plot as an independent reader walks it: pen lifts (moves with the pen up), pen-up
// travel in plotter units, and each pen's pen-down paths.
struct Walk {
    int lifts = 0;
    double travel = 0;
    std::map<int, std::vector<std::vector<Point>>> paths;
};

std::vector<long> numbers(const std::string& text) {
    std::vector<long> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::stol(item));
    return out;
}

Walk walk(const std::string& plot) {
    Walk w;
    Point at{0, 0};
    int pen = 0;
    std::stringstream in(plot);
    std::string command;
    while (std::getline(in, command, ';')) {
        while (!command.empty() && std::isspace(static_cast<unsigned char>(command.front())))
            command.erase(0, 1);
        const std::string name = command.substr(0, 2),
                          rest = command.size() > 2 ? command.substr(2) : "";
        if (name == "SP") pen = std::stoi(rest);
        if (name == "PU" && !rest.empty()) {
            const std::vector<long> n = numbers(rest);
            const Point to{n[0], n[1]};
            w.lifts += 1;
            w.travel +=
                std::hypot(static_cast<double>(to.x - at.x), static_cast<double>(to.y - at.y));
            at = to;
        }
        if (name == "PD") {
            std::vector<Point> path{at};
            const std::vector<long> n = rest.empty() ? std::vector<long>{} : numbers(rest);
            for (std::size_t i = 0; i + 1 < n.size(); i += 2) path.push_back({n[i], n[i + 1]});
            at = path.back();
            w.paths[pen].push_back(path);
        }
    }
    return w;
}

// The fewest pen-down paths that draw these: for each connected set of paths (joined where
// their ends meet) one for every two ends of odd degree, and at least one.
int chains_needed(const std::vector<std::vector<Point>>& paths) {
    std::map<Point, int> id;
    const auto vertex = [&](const Point& p) {
        return id.try_emplace(p, static_cast<int>(id.size())).first->second;
    };
    std::vector<std::pair<int, int>> edges;
    std::vector<Point> dots;
    for (const auto& path : paths) {
        if (path.size() == 1)
            dots.push_back(path[0]);
        else
            edges.push_back({vertex(path.front()), vertex(path.back())});
    }
    int extra_dots = 0;
    for (const Point& d : dots) extra_dots += id.count(d) == 0;
    std::vector<int> parent(id.size()), degree(id.size(), 0);
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](int v) {
        while (parent[static_cast<std::size_t>(v)] != v) v = parent[static_cast<std::size_t>(v)];
        return v;
    };
    for (const auto& [a, b] : edges) {
        parent[static_cast<std::size_t>(root(a))] = root(b);
        degree[static_cast<std::size_t>(a)] += 1;
        degree[static_cast<std::size_t>(b)] += 1;
    }
    std::map<int, int> odd_in;
    for (std::size_t v = 0; v < id.size(); ++v) {
        odd_in[root(static_cast<int>(v))] += degree[v] % 2;
    }
    int needed = extra_dots;
    for (const auto& [part, odd] : odd_in) needed += std::max(1, odd / 2);
    return needed;
}

// Less than any order of these paths (joined where their ends meet) in no more lifts than their
// chains can travel with the pen up: its moves join every connected part and the start, each
// move leaving and reaching a part at an odd end (or anywhere on a part that has none), so they
// are at least as long as the shortest tree that joins the parts through such points.
double least_travel(const std::map<int, std::vector<std::vector<Point>>>& paths_by_pen) {
    double least = 0;
    bool first_pen = true;
    for (const auto& [pen, paths] : paths_by_pen) {
        std::map<Point, Point> parent;
        std::map<Point, int> degree;
        const auto root = [&](Point p) {
            while (!(parent.at(p) == p)) p = parent.at(p);
            return p;
        };
        for (const auto& path : paths)
            if (path.size() > 1)
                for (const Point& p : {path.front(), path.back()}) parent.try_emplace(p, p);
        for (const auto& path : paths) {
            if (path.size() < 2) continue;
            parent[root(path.front())] = root(path.back());
            degree[path.front()] += 1;
            degree[path.back()] += 1;
        }
        std::map<Point, std::vector<Point>> odd_ends, points;
        for (const auto& [p, d] : degree)
            if (d % 2 == 1) odd_ends[root(p)].push_back(p);
        for (const auto& path : paths) {
            if (path.size() == 1 && !parent.count(path[0])) points[path[0]].push_back(path[0]);
            if (path.size() > 1)
                points[root(path[0])].insert(points[root(path[0])].end(), path.begin(), path.end());
        }
        std::vector<std::vector<Point>> parts;
        if (first_pen) parts.push_back({{0, 0}});
        first_pen = false;
        for (const auto& [part, all] : points)
            parts.push_back(odd_ends.count(part) ? odd_ends[part] : all);
        const auto apart = [](const std::vector<Point>& a, const std::vector<Point>& b) {
            double d = INFINITY;
            for (const Point& p : a)
                for (const Point& q : b)
                    d = std::min(d, std::hypot(static_cast<double>(p.x - q.x),
                                               static_cast<double>(p.y - q.y)));
            return d;
        };
        // Prim's tree over the parts.
        std::vector<double> nearest(parts.size(), INFINITY);
        std::vector<bool> joined(parts.size(), false);
        nearest[0] = 0;
        for (std::size_t n = 0; n < parts.size(); ++n) {
            std::size_t next = parts.size();
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (!joined[i] && (next == parts.size() || nearest[i] < nearest[next])) next = i;
            joined[next] = true;
            least += nearest[next];
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (!joined[i]) nearest[i] = std::min(nearest[i], apart(parts[next], parts[i]));
        }
    }
    return least;
}

PngPixels rendered(const std::string& plot, const std::string& name) {
    const fs::path folder = make_temp_folder();
    const fs::path plt = folder / (name + ".plt"), png = folder / (name + ".png");
    write_file_bytes(plt, std::vector<std::uint8_t>(plot.begin(), plot.end()));
    const std::string command = "hp2xx -q -m png -d 254 -t -x 0 -X 9600 -y 0 -Y 7200 -f '" +
                                png.string() + "' '" + plt.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return read_png(png);
}

TEST(PlotOrder, JoinedAndNearestFirstItLiftsAndTravelsLessWithTheSameInk) {
    // Scattered lines: a fifth of the plain order's travel at most. The fonts draw most of a
    // glyph's strokes end to end already, so the plain order of lettering travels little
    // between its many lifts: the least travel that can join its chains is a quarter of it,
    // and the joined order saves three fifths. On either, the order travels at most half as
    // far again as that least travel.
    for (const auto& [file, most_travel] :
         {std::pair{scattered_lines(), 0.2}, std::pair{lettering(), 0.4}}) {
        SCOPED_TRACE(file.filename().string());
        ExportSource source;
        source.input = file;
        source.drives['A'] = file.parent_path();
        source.home = {CGADRAW_DATA_DIR};
        const Replayer replay = [&](StepListener& listener) {
            return trace_input(source, listener);
        };
        PlotSettings plain_order;
        plain_order.ordered = false;
        const std::string plain = hpgl_plot(replay, plain_order), ordered = hpgl_plot(replay);
        const Walk before = walk(plain), after = walk(ordered);
        int needed = 0;
        for (const auto& [pen, paths] : before.paths) needed += chains_needed(paths);
        const double least = least_travel(before.paths);
        std::printf(
            "%s: pen lifts %d -> %d (chains %d), pen-up travel %.0f mm -> %.0f mm (%.1f %%; "
            "no order in %d lifts travels less than %.0f mm, %.1f %%)\n",
            file.filename().c_str(), before.lifts, after.lifts, needed, before.travel / 40,
            after.travel / 40, 100 * after.travel / before.travel, needed, least / 40,
            100 * least / before.travel);
        EXPECT_GT(before.lifts, 50);
        EXPECT_LE(after.lifts, needed);
        EXPECT_LE(after.travel, most_travel * before.travel);
        EXPECT_LE(after.travel, 1.5 * least);
        const PngPixels a = rendered(plain, "plain"), b = rendered(ordered, "ordered");
        ASSERT_FALSE(a.pixels.empty());
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.pixels, b.pixels);
    }
}

}  // namespace
