/*
 * Turns the command line into a checked HostOptions and works out which folders serve as home.
 * Parsing has two stages: a loop reads the arguments from left to right, looking each name up in
 * small tables of member pointers, and then a run of cross-checks refuses combinations that do not
 * go together. Since those checks come after the loop, the order of the options does not matter to
 * them. A bad command line leaves as an OptionError carrying the message. The home folder search
 * is separate from parsing and looks at the file system.
 */
#include "host/host_options.h"

#include <cctype>
#include <charconv>
#include <set>
#include <string_view>

#include "export/export_file.h"
#include "platform/dos_name.h"

const char* const host_usage =
    "usage: cgadraw [--drive X=DIR]... [--home DIR] [--state DIR] [--scale N] [--fullscreen]\n"
    "               [--sharp] [--mute] [FILE]\n"
    "       cgadraw --headless --keys FILE|- [--drive X=DIR]... [--home DIR] [--state DIR]\n"
    "               [--dump-bsc FILE] [--dump-png FILE] [--sound-log FILE]\n"
    "       cgadraw --export IN --to OUT [--drive X=DIR]... [--home DIR] [--mode 1|2] [--raw]\n"
    "               [--pace RECORDS_PER_SECOND] [--paper NAME] [--plotter NAME]\n"
    "       cgadraw --import IN --to OUT [--mode 1|2] [--dither KIND] [--palette auto|N]\n"
    "               [--background auto|N]\n"
    "       cgadraw --share FILE.PIC [--base URL]\n"
    "       cgadraw --help | --version\n";

namespace {

// Upper bound for --scale. The lower bound in the table is 1, so that 0 keeps its meaning of "pick
// from the desktop size".
constexpr int max_scale = 16;

// Splits X=DIR at the fixed second position, so a folder may itself contain '=': "c=/a=b" gives
// drive C and folder "/a=b".
void add_drive(HostOptions& o, const std::string& value) {
    // The length test must come first, as it makes the indexing valid; it also refuses "C=", which
    // has no folder.
    if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])))
        throw OptionError("--drive needs X=DIR with a drive letter A..Z, not \"" + value + "\"");
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    // Checked after the letter is put in upper case, so c=ONE and C=TWO collide. The parser's own
    // check for repeats leaves --drive out, which makes this the place that catches them.
    if (o.drives.count(letter))
        throw OptionError(std::string("drive ") + letter + ": is given twice");
    o.drives[letter] = value.substr(2);
}

int parse_whole(const std::string& option, const std::string& value, int least, int most) {
    int n = 0;
    // from_chars takes no leading space or plus sign and reports overflow as an error. It stops
    // quietly at the first character that is not a digit, so the end must be compared too: "12x"
    // reads 12 but ends one character short and is refused.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc{} || end != value.data() + value.size() || n < least || n > most)
        throw OptionError(option + " needs a whole number " + std::to_string(least) + ".." +
                          std::to_string(most) + ", not \"" + value + "\"");
    return n;
}

constexpr int most_records_per_second = 100000;

// The options that are set alike, by what they take: nothing (a flag), a text, a folder, a
// whole number within bounds.
struct FlagOption {
    std::string_view name;
    // A pointer to member lets one branch of the parser set whichever field the matching row
    // names.
    bool HostOptions::*field;
};
constexpr FlagOption flag_options[] = {
    {"--help", &HostOptions::show_help},        {"-h", &HostOptions::show_help},
    {"--version", &HostOptions::show_version},  {"--headless", &HostOptions::headless},
    {"--fullscreen", &HostOptions::fullscreen}, {"--mute", &HostOptions::mute},
    {"--sharp", &HostOptions::sharp},           {"--raw", &HostOptions::raw}};

struct TextOption {
    std::string_view name;
    std::string HostOptions::*field;
};
// --to fills export_output for exports and imports alike; the checks after parsing tell the two
// apart by export_input and import_input.
constexpr TextOption text_options[] = {
    {"--keys", &HostOptions::keys_file},        {"--dump-bsc", &HostOptions::dump_bsc},
    {"--dump-png", &HostOptions::dump_png},     {"--sound-log", &HostOptions::sound_log},
    {"--export", &HostOptions::export_input},   {"--import", &HostOptions::import_input},
    {"--dither", &HostOptions::dither},         {"--palette", &HostOptions::palette},
    {"--background", &HostOptions::background}, {"--to", &HostOptions::export_output},
    {"--share", &HostOptions::share_file}};

struct FolderOption {
    std::string_view name;
    std::optional<std::filesystem::path> HostOptions::*field;
};
constexpr FolderOption folder_options[] = {{"--home", &HostOptions::home},
                                           {"--state", &HostOptions::state}};

struct NumberOption {
    std::string_view name;
    int HostOptions::*field;
    int least, most;
};
// Both bounds are inclusive. --scale and --pace start at 1 because 0 in their fields means the
// option was not given.
constexpr NumberOption number_options[] = {
    {"--scale", &HostOptions::scale, 1, max_scale},
    {"--mode", &HostOptions::export_mode, 1, 2},
    {"--pace", &HostOptions::records_per_second, 1, most_records_per_second}};

// A linear search that returns a pointer into the table, or null when the name is not there; the
// parser relies on null to fall through to its next table.
template <typename Option, std::size_t count>
const Option* find_option(const Option (&options)[count], std::string_view name) {
    for (const Option& option : options)
        if (option.name == name) return &option;
    return nullptr;
}

// The drive holds only 8.3 names, and only the two kinds of file a load key reads open.
void set_open_file(HostOptions& o, const std::string& file) {
    if (!o.open_file.empty()) throw OptionError("only one FILE can be opened");
    const std::filesystem::path path(file);
    // The checks run on the DOS form of the file name alone, without its folder.
    const std::optional<std::string> name = dos_name_of_host_file(path.filename().string());
    // The extension stays empty when there is no DOS name or nothing stands before the last four
    // characters. Both cases fail the next test, which is why *name can be read after it.
    const std::string extension = name && name->size() > 4 ? name->substr(name->size() - 4) : "";
    if (extension != ".PIC" && extension != ".BSC")
        throw OptionError(
            "FILE must be a drawing (.PIC) or a screen image (.BSC) with a name of "
            "up to 8 characters and its extension, not \"" +
            file + "\"");
    o.open_file = path;
    o.open_name = "A:" + *name;
}

// The export options that apply to one format only, and that format's extension.
void check_export_options(const HostOptions& o, const std::set<std::string>& given) {
    // Runs only once --to is known to be present, since the format comes from the output name.
    const std::optional<ExportFormat> format = export_format(o.export_output);
    if (!format) return;  // the export itself names the unknown extension
    const struct {
        const char* option;
        ExportFormat format;
        const char* extension;
    } only_for[] = {{"--raw", ExportFormat::png, ".png"},
                    {"--pace", ExportFormat::gif, ".gif"},
                    {"--paper", ExportFormat::hpgl, ".plt"},
                    {"--plotter", ExportFormat::hpgl, ".plt"}};
    // Goes by which options were given, not by their values. With --pace 20 --to A.png the format
    // is png while the row wants gif, so it throws.
    for (const auto& o_f : only_for)
        if (given.count(o_f.option) && *format != o_f.format)
            throw OptionError(std::string(o_f.option) + " applies only to a " + o_f.extension +
                              " export");
}

// Matches without regard to case by lowering the value before asking `known`, and returns the
// lowered form; the error quotes the value as typed.
std::string plot_name(const std::string& option, const std::string& value,
                      bool (*known)(const std::string&), const std::string& names) {
    std::string name = value;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!known(name))
        throw OptionError(option + " needs one of " + names + ", not \"" + value + "\"");
    return name;
}

}  // namespace

HostOptions parse_host_options(const std::vector<std::string>& args) {
    HostOptions o;
    // Names seen so far, without any "=value" part and with -h stored as --help. The later checks
    // need it where a field cannot show that its option was given, as with --mode 1, which equals
    // the default.
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        // Only arguments starting with "--" are split, at the first '='. So --drive=C=/work
        // becomes --drive with "C=/work", while a FILE named A=B.PIC stays whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name.erase(eq);
        }
        // Every option but --drive (one for each letter) is given once: a second would
        // silently win.
        if (name.rfind('-', 0) == 0 && name != "--drive" &&
            !given.insert(name == "-h" ? "--help" : name).second)
            throw OptionError(name + " is given twice");
        // Takes the inline value, or else steps `i` on to the next argument, so call it at most
        // once for an option. The next argument is taken whatever it looks like, which lets
        // "--keys -" name standard input.
        auto value = [&]() -> std::string {
            if (inline_value) return *inline_value;
            if (i + 1 >= args.size()) throw OptionError(name + " needs a value");
            return args[++i];
        };
        if (const FlagOption* flag = find_option(flag_options, name)) {
            if (inline_value) throw OptionError(name + " takes no value");
            o.*flag->field = true;
        } else if (const TextOption* text = find_option(text_options, name)) {
            o.*text->field = value();
        } else if (const FolderOption* folder = find_option(folder_options, name)) {
            o.*folder->field = value();
        } else if (const NumberOption* number = find_option(number_options, name)) {
            o.*number->field = parse_whole(name, value(), number->least, number->most);
        } else if (name == "--drive") {
            add_drive(o, value());
        } else if (name == "--base") {
            o.share_base = value();
        } else if (name == "--paper") {
            o.plot.paper = plot_name(name, value(), is_plot_paper, plot_papers());
        } else if (name == "--plotter") {
            // Reached only when no option name matched. No value has been taken by then, so
            // args[i] is still the argument itself.
            o.plot.plotter = plot_name(name, value(), is_plot_device, plot_devices());
        } else if (args[i].empty() || args[i][0] != '-') {
            set_open_file(o, args[i]);
        } else {
            throw OptionError("unknown option \"" + args[i] + "\"");
        }
    }
    // Help and version skip the cross-checks below, but errors raised inside the loop have already
    // been thrown.
    if (o.show_help || o.show_version) return o;
    if (o.share_base && o.share_file.empty()) throw OptionError("--base needs --share");
    // Joining the strings tests in one go whether any of them is set.
    if (!o.share_file.empty() &&
        (o.headless || !(o.export_input + o.export_output + o.import_input).empty() ||
         !o.open_file.empty()))
        throw OptionError("--share runs alone, without FILE, --headless, --export or --import");
    if (!o.open_file.empty() && !(o.export_input + o.export_output + o.import_input).empty())
        throw OptionError("FILE cannot be opened with --export or --import");
    // An opened file is always named on A:, so that letter must stay free for its folder.
    if (!o.open_file.empty() && o.drives.count('A'))
        throw OptionError("FILE's folder is A:, so it cannot be given with --drive A=DIR");
    const bool importing = !o.import_input.empty();
    const bool import_settings =
        o.dither != "auto" || o.palette != "auto" || o.background != "auto";
    // Must come before the export checks and return: an import also sets export_output, which they
    // would take for an --export with its input left out.
    if (importing) {
        if (!o.export_input.empty()) throw OptionError("--import and --export do not go together");
        if (o.export_output.empty()) throw OptionError("--import IN needs --to OUT");
        if (o.headless) throw OptionError("--import runs without --headless");
        if (o.raw || o.records_per_second != 0) throw OptionError("--raw and --pace need --export");
        return o;
    }
    if (import_settings) throw OptionError("--dither, --palette and --background need --import");
    // Either half counts as exporting, so that --export or --to alone reaches the error below.
    const bool exporting = !o.export_input.empty() || !o.export_output.empty();
    if (exporting) {
        if (o.export_input.empty() || o.export_output.empty())
            throw OptionError("--export IN needs --to OUT, and --to needs --export");
        if (o.headless) throw OptionError("--export runs without --headless");
        check_export_options(o, given);
    } else {
        // Looked up in `given` because --mode has a default that looks like a real setting.
        for (const char* option : {"--mode", "--raw", "--pace", "--paper", "--plotter"})
            if (given.count(option)) throw OptionError(std::string(option) + " needs --export");
    }
    if (o.headless && o.keys_file.empty()) throw OptionError("--headless needs --keys FILE|-");
    if (!o.headless && !o.keys_file.empty()) throw OptionError("--keys needs --headless");
    if (!o.headless && !(o.dump_bsc + o.dump_png + o.sound_log).empty())
        throw OptionError("--dump-bsc, --dump-png and --sound-log need --headless");
    for (const auto& [letter, folder] : o.drives)
        if (folder.empty()) throw OptionError(std::string("drive ") + letter + ": has no folder");
    return o;
}

bool holds_program_files(const std::filesystem::path& folder) {
    // Looked for by name, so that a folder of thousands of files costs no more than an empty one.
    static const char* const names[] = {"KOLTLOGO.1", "KOLTLOGO.2", "FONT.1", "FONT.2",
                                        "FONT.3",     "FONT.4",     "FONT.5"};
    // The error_code overloads make a folder that is absent or cannot be read count as not holding
    // the file, instead of throwing.
    std::error_code ec;
    for (const char* name : names) {
        // Two spellings are tried, all upper and all lower case; where the file system tells case
        // apart, "Font.1" is not found.
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::filesystem::is_regular_file(folder / name, ec) ||
            std::filesystem::is_regular_file(folder / lower, ec))
            return true;
    }
    return false;
}

// The result always has at least one folder. An explicit home is returned as it is, without
// checking what it holds.
std::vector<std::filesystem::path> home_folders(
    const std::optional<std::filesystem::path>& home, const std::filesystem::path& current,
    const std::vector<std::filesystem::path>& data_candidates) {
    if (home) return {*home};
    std::optional<std::filesystem::path> data;
    for (const auto& candidate : data_candidates) {
        if (holds_program_files(candidate)) {
            data = candidate;
            break;
        }
    }
    std::error_code ec;
    // Compares the folders themselves, not their spelling, so one folder reached by two paths is
    // not listed twice. If the comparison fails it yields false and both are kept.
    bool same = data && std::filesystem::equivalent(*data, current, ec);
    if (!data || same) return {current};
    if (holds_program_files(current)) return {current, *data};
    // The current folder lacks the program's files here, so the data folder is searched first and
    // the current one second.
    return {*data, current};
}
