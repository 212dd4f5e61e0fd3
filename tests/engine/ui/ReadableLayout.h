#pragma once
// What a screenshot test also asks of its screen: every text it shows reads
// well (see engine/ui/LayoutCheck.h).

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/LayoutCheck.h"

namespace uitest {

inline void ExpectReadableLayout(const std::string& screen)
{
    const auto problems = engine::CheckLayout(engine::Screen::width(), engine::Screen::height());
    EXPECT_TRUE(problems.empty()) << screen << " at " << engine::Screen::width() << "x" << engine::Screen::height()
                                  << ":\n"
                                  << engine::Describe(problems);
}

} // namespace uitest
