#pragma once

#include "calculator.h"
#include "keys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

// Presses the keys of a line of captions separated by spaces, as a user would.
inline void pressAll(Calculator& calculator, std::string_view keys)
{
    std::istringstream captions{std::string(keys)};
    for (std::string caption; captions >> caption;) {
        const auto key = keyFromCaption(caption);
        ASSERT_TRUE(key) << caption;
        (void)press(calculator, *key);
    }
}
