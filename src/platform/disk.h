#pragma once
// The DOS-style disk: drive letters mapped to host folders, 8.3 names, numbered files written
// in 128-byte records. Faults: 52, 53, 55, 61, 62, 64, 67, 70, 71, 72.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

enum class FileMode { input, output };

// What a file name with or without a drive prefix resolves to.
struct ResolvedName {
    std::filesystem::path folder;  // the host folder of the drive
    std::string name;              // the 8.3 name in upper case ("ONE.PIC")
};

class Disk {
  public:
    // Drives A..Z; an unmapped drive is a drive without a disk (71). A name without a drive
    // prefix is looked for in the home folders in order (the program's own folder first).
    void map_drive(char letter, std::filesystem::path folder);
    void set_home(std::vector<std::filesystem::path> folders);
    const std::map<char, std::filesystem::path>& drives() const { return drives_; }
    const std::vector<std::filesystem::path>& home() const { return home_; }

    // 64 for a name that is not a valid 8.3 name or would leave the drive's folder;
    // 71 for an unmapped drive.
    ResolvedName resolve(std::string_view name) const;
    // The host path of an existing file, matched without regard to case (53 when missing).
    std::filesystem::path find_existing(std::string_view name) const;
    // Names matching a pattern such as "A:*.PIC", in the program's sort order; home patterns
    // merge all home folders.
    std::vector<std::string> match(std::string_view pattern) const;

    void open(int number, std::string_view name, FileMode mode);
    // An item longer than max_length is read to its end and kept up to max_length.
    static constexpr std::size_t longest_item = 32 * 1024;
    // Reading a file past this many bytes (far more than any vector file or font holds)
    // raises fault 54: the bytes read are counted, not the bytes kept.
    static constexpr std::size_t longest_input = 4 << 20;
    std::string read_item(int number, std::size_t max_length = longest_item);
    void write_item(int number, std::string_view text);
    bool end_of_file(int number);
    void close(int number);  // closing a file that is not open does nothing
    // Output files still open replace their old files together, or none does.
    void close_all();
    // Closes every file; output is dropped and the old files stay as they were.
    void discard_all();
    void remove(std::string_view name);

    // Whole files for screen images: read at most max_bytes; write completes atomically
    // (a temporary file renamed over the old one), so a failure never destroys the old file.
    std::vector<std::uint8_t> read_bytes(std::string_view name, std::size_t max_bytes) const;
    void write_bytes(std::string_view name, const std::vector<std::uint8_t>& data);

    // Called after each completed change to a drive's files (files written and in place, a
    // file deleted), so a host that keeps the drives elsewhere can store them then.
    void on_files_changed(std::function<void()> callback) { files_changed_ = std::move(callback); }

    // Test-only fault injection: writes fail with this code once the given number of bytes
    // has been written to any files from now on (0: no fault).
    struct InjectedFault {
        int code = 0;
        std::size_t after_bytes = 0;
    };
    void inject_write_fault(InjectedFault fault) { injected_ = fault; }
    // Test-only: called before each step of writing files (see save_journal.h).
    void on_write_step(std::function<void(std::string_view)> step) { step_ = std::move(step); }

    Disk();
    ~Disk();
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    struct OpenFile;

  private:
    OpenFile& file(int number) const;  // 52 when the number is not an open file
    // The folder of a drive (71 without one); the first use in a run clears away what killed
    // saves left there.
    const std::filesystem::path& drive_folder(char letter) const;
    // Where a save of `name` writes: the existing file, or a new one.
    std::filesystem::path output_path(std::string_view name) const;
    std::map<char, std::filesystem::path> drives_;
    std::vector<std::filesystem::path> home_;
    std::array<std::unique_ptr<OpenFile>, 4> files_;  // file numbers 1..3
    InjectedFault injected_;
    std::function<void(std::string_view)> step_ = [](std::string_view) {};
    mutable std::set<char> swept_;  // drives whose leftovers have been cleared this run
    std::function<void()> files_changed_;
    void files_changed() const {
        if (files_changed_) files_changed_();
    }
};
