// The shared options: an empty --data-dir is an error, never the player's real folder.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

// Parses real argument vectors through a CLI::App that has the shared options added: both
// spellings of an empty folder must raise a parse error, and an ordinary path must land in
// dataDir.
TEST(AppOptionsTest, AnEmptyDataFolderIsRefused) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"unjam", "--data-dir", ""},
          std::vector<std::string>{"unjam", "--data-dir="}}) {
        CLI::App app;
        AppOptions options;
        options.AddTo(app);
        // These pointers borrow from the strings in args, so args has to outlive the parse.
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        EXPECT_THROW(app.parse(static_cast<int>(argv.size()), argv.data()), CLI::ParseError)
            << args.back();
    }
    CLI::App app;
    AppOptions options;
    options.AddTo(app);
    const char* ok[] = {"unjam", "--data-dir", "/tmp/somewhere"};
    EXPECT_NO_THROW(app.parse(3, ok));
    EXPECT_EQ(options.dataDir, "/tmp/somewhere");
}
