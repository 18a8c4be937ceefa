// The disk services of the emulated PC, and the way back to the operating system.
#include "platform/file_services.h"

#include "platform/dos_name.h"

void FileServices::open_file(int number, std::string_view name, FileMode mode) {
    machine_.disk.open(number, name, mode);
}

std::string FileServices::read_item(int number, std::size_t max_length) {
    return machine_.disk.read_item(number, max_length);
}

void FileServices::write_item(int number, std::string_view text) {
    machine_.disk.write_item(number, text);
}

bool FileServices::end_of_file(int number) {
    return machine_.disk.end_of_file(number);
}

void FileServices::close_files(std::optional<int> number) {
    if (number)
        machine_.disk.close(*number);
    else
        machine_.disk.close_all();
}

void FileServices::list_files(std::string_view pattern) {
    const std::vector<std::string> names = machine_.disk.match(pattern);
    if (names.empty()) throw Fault{fault_not_found, 0};
    const int width = machine_.screen_mode == 1 ? 40 : 80;
    constexpr int entry_columns = 12;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text_.print_text(listing_form(names[i]));
        const bool last = i + 1 == names.size();
        const bool next_fits = width - text_.text_column() + 1 >= entry_columns + 1;
        if (!last && next_fits)
            text_.print_text(" ");
        else
            text_.print_text("", true);
    }
}

void FileServices::delete_file(std::string_view name) {
    machine_.disk.remove(name);
}

void FileServices::end_program() {
    // Leaving cannot be stopped by a file that fails to close: an unfinished save leaves the
    // old file as it was.
    try {
        machine_.disk.close_all();
    } catch (const Fault&) {
    }
    graphics_.set_screen_mode(0);
    throw ProgramEnded{};
}
