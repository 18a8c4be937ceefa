# Writes OUT: the bytes of FILE as `inline constexpr char NAME[]` with a closing zero.
file(READ ${FILE} hex HEX)
# Character literals, so that bytes above 127 need no conversion.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUT}.tmp "// Generated from ${FILE}: do not edit.\n#pragma once\ninline constexpr char ${NAME}[] = {${bytes} '\\0'};\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
