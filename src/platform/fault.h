#pragma once
// A fault raised by a service: its code (5 illegal call, 53 file not found, ...) and the
// location number of the step that failed. Handlers are try blocks around risky steps.
#include <string>

struct Fault {
    int code = 0;
    int where = 0;
};

// The fault codes.
inline constexpr int fault_illegal_call = 5;
inline constexpr int fault_overflow = 6;
inline constexpr int fault_out_of_memory = 7;
inline constexpr int fault_subscript = 9;
inline constexpr int fault_division_by_zero = 11;
inline constexpr int fault_out_of_string_space = 14;
inline constexpr int fault_bad_file_number = 52;
inline constexpr int fault_not_found = 53;
inline constexpr int fault_bad_file_mode = 54;  // also a file whose contents are not its kind
inline constexpr int fault_already_open = 55;
inline constexpr int fault_device_io = 57;
inline constexpr int fault_disk_full = 61;
inline constexpr int fault_input_past_end = 62;
inline constexpr int fault_bad_name = 64;
inline constexpr int fault_too_many_files = 67;
inline constexpr int fault_device_unavailable = 68;
inline constexpr int fault_write_protect = 70;
inline constexpr int fault_not_ready = 71;
inline constexpr int fault_media_error = 72;

// The message the program prints when a fault ends it ("Illegal function call", ...).
std::string fault_message(int code);

// Thrown by the hosts when the run is over: the headless key script is exhausted, or the
// window was closed before the program's own exit question exists. Never a Fault.
struct RunEnded {};

// Thrown by end_program: the program returns to the operating system.
struct ProgramEnded {};
