#pragma once

#include <cstddef>

/// One size of the application icon as PNG data built into the program.
struct IconImage {
    int size;
    const unsigned char* png;
    std::size_t length;
};

/// The application icon in the order 16, 256, 48, 32, 128 and 64 pixels.
extern const IconImage kIconImages[6];
