#pragma once
// The disk's services: numbered files of items, file lists printed as text, deletion, screen
// image files to and from display memory, and the way back to the operating system. Failures
// are thrown as Fault.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/disk.h"
#include "platform/fault.h"
#include "platform/graphics_services.h"
#include "platform/machine.h"
#include "platform/screen_image.h"
#include "platform/text_services.h"

class FileServices {
  public:
    // A file list prints through the text output; a screen image loaded tells the graphics'
    // drawing observer; leaving sets the text mode.
    FileServices(Machine& machine, GraphicsServices& graphics, TextServices& text)
        : machine_(machine), graphics_(graphics), text_(text) {}

    void open_file(int number, std::string_view name, FileMode mode);
    std::string read_item(int number, std::size_t max_length = Disk::longest_item);
    void write_item(int number, std::string_view text);
    bool end_of_file(int number);
    void close_files(std::optional<int> number = std::nullopt);
    void list_files(std::string_view pattern);
    void delete_file(std::string_view name);
    void save_screen_image(std::string_view name, int offset, int length);
    // The colours the file keeps in its filler, if any (platform/screen_image.h).
    std::optional<ImageColours> load_screen_image(std::string_view name, int offset);
    // Closes every file it can and leaves in text mode (throws ProgramEnded).
    [[noreturn]] void end_program();
    Disk& disk() { return machine_.disk; }

  private:
    Machine& machine_;
    GraphicsServices& graphics_;
    TextServices& text_;
};
