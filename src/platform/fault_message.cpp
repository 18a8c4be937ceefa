/*
 * Turns a fault code into its message text by a linear search of a fixed table, with one general
 * text for a code the table lacks.
 */
#include <array>
#include <utility>

#include "platform/fault.h"

std::string fault_message(int code) {
    // The size must match the entries: a larger one compiles, but its spare pairs hold code 0 and
    // a null text, which code 0 would then match.
    static constexpr std::array<std::pair<int, const char*>, 19> messages{{
        {fault_illegal_call, "Illegal function call"},
        {fault_overflow, "Overflow"},
        {fault_out_of_memory, "Out of memory"},
        {fault_subscript, "Subscript out of range"},
        {fault_division_by_zero, "Division by zero"},
        {fault_out_of_string_space, "Out of string space"},
        {fault_bad_file_number, "Bad file number"},
        {fault_not_found, "File not found"},
        {fault_bad_file_mode, "Bad file mode"},
        {fault_already_open, "File already open"},
        {fault_device_io, "Device I/O Error"},
        {fault_disk_full, "Disk full"},
        {fault_input_past_end, "Input past end"},
        {fault_bad_name, "Bad file name"},
        {fault_too_many_files, "Too many files"},
        {fault_device_unavailable, "Device Unavailable"},
        {fault_write_protect, "Disk Write Protect"},
        {fault_not_ready, "Disk not Ready"},
        {fault_media_error, "Disk Media Error"},
    }};
    for (const auto& [number, text] : messages) {
        if (number == code) return text;
    }
    // Reached by a code without an entry, such as 10.
    return "Unprintable error";
}
