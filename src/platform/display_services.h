#pragma once
// The services through which the program reaches the emulated PC (platform/machine.h: the
// colour graphics adapter, the keyboard, the speaker and the disk): graphics, text and line
// input, sound and files. Failures are thrown as Fault.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/adapter.h"
#include "platform/disk.h"
#include "platform/drawing_observer.h"
#include "platform/fault.h"
#include "platform/graphics_services.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/screen_image.h"
#include "platform/sound_services.h"
#include "platform/text_services.h"

class DisplayServices {
  public:
    // The services keep no state of the PC's own: the machine outlives them.
    DisplayServices(Host& host, Machine& machine);

    GraphicsServices graphics;

    SoundServices sound;
    TextServices text;
    // The PC's random generator: the next number in [0, 1).
    double random_unit();

    // ---- disk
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
    [[noreturn]] void end_program();
    Disk& disk() { return machine_.disk; }

    Host& host() { return host_; }

    // The adapter, the screen and device state of another machine (not its host, disk or
    // observer): a session prepared once can be started from again and again.
    void take_state_of(const DisplayServices& other);

  private:
    Host& host_;
    Machine& machine_;
};
