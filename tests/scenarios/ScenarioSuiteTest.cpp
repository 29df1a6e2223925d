#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "app/Cli.h"
#include "content/Content.h"
#include "content/EmbeddedFiles.h"

namespace {

// Every scenario shipped in content/scenarios plays on a fresh save with each expectation
// holding; a new scenario file joins the suite by being there.
class ScenarioSuite : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioSuite, PlaysOnAFreshSaveWithEveryExpectationHolding) {
    const content::GameContent game = content::Game();
    const std::string path = GetParam();
    const auto text = content::EmbeddedFile(path);
    ASSERT_TRUE(text.has_value()) << path;
    app::RunOptions options;
    options.save = app::RunOptions::Save::Fresh;
    std::ostringstream out, err;
    const int code =
        app::RunScenarioText(game, *text, "content/" + path, options, out, err);
    EXPECT_EQ(code, app::kExitOk) << out.str() << err.str();
    EXPECT_NE(out.str().find(" 0 failed; ok"), std::string::npos) << out.str();
}

std::vector<std::string> ShippedScenarios() {
    std::vector<std::string> paths;
    for (std::string_view path : content::EmbeddedPaths("scenarios/"))
        // Beside the scenarios lie the data files some of them read.
        if (path != "scenarios/default.scn" && path.ends_with(".scn")) paths.emplace_back(path);
    return paths;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScenarioSuite, ::testing::ValuesIn(ShippedScenarios()),
                         TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioSuite);

}  // namespace
