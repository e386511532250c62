#pragma once

#include <cstddef>
#include <iterator>

#include "icon_sizes.h"

/// One size of the application icon as PNG data built into the program.
struct IconImage {
    int size;
    const unsigned char* png;
    std::size_t length;
};

/// The application icon in every size, in the order of kIconSizes.
extern const IconImage kIconImages[std::size(kIconSizes)];
