// The creation mode: whether the drawing is recorded into the lists.
#include "files/files.h"

void set_create_mode(Session& s, float mode) {
    s.files.create_mode = mode;
}
