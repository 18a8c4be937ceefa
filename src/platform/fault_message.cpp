#include <array>
#include <utility>

#include "platform/fault.h"

std::string fault_message(int code) {
    static constexpr std::array<std::pair<int, const char*>, 19> messages{{
        {5, "Illegal function call"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {14, "Out of string space"},
        {52, "Bad file number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O Error"},
        {61, "Disk full"},
        {62, "Input past end"},
        {64, "Bad file name"},
        {67, "Too many files"},
        {68, "Device Unavailable"},
        {70, "Disk Write Protect"},
        {71, "Disk not Ready"},
        {72, "Disk Media Error"},
    }};
    for (const auto& [number, text] : messages) {
        if (number == code) return text;
    }
    return "Unprintable error";
}
