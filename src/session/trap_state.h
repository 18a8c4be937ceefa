#pragma once
// The disk error trap: the file step it guards and the last fault it reported. Owner: files/.
struct TrapState {
    int file_kind = 0;
    int file_operation = 0;
    int delete_pending = 0;
    int trapped_fault = 0;  // the code of the last fault the disk error trap reported
};
