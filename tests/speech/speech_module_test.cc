#include "speech/speech_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_dir.h"

namespace lexmira {
namespace {

namespace fs = std::filesystem;

TEST(SpeechModuleTest, PathFollowsTheProgramNotTheWorkingDirectory) {
  const std::string installed = SpeechModulePathFor("/usr/bin/lexmira");
  ASSERT_FALSE(installed.empty());
  EXPECT_EQ(installed.front(), '/');
  EXPECT_TRUE(installed.ends_with("/lexmira-speech.so")) << installed;
  // Another program folder moves the module with it, by the same steps.
  const std::string moved = SpeechModulePathFor("/opt/app/bin/lexmira");
  EXPECT_EQ(moved, "/opt/app" + installed.substr(std::string("/usr").size())) << moved;
  // A program file that is not absolute names no place at all.
  EXPECT_EQ(SpeechModulePathFor("lexmira"), "");
  EXPECT_EQ(SpeechModulePathFor("bin/lexmira"), "");
}

// Started from any folder, the program finds the module beside itself, and a
// file of that name in the working directory is never loaded.
TEST(SpeechModuleTest, LoadsFromAnyWorkingDirectoryAndNeverFromIt) {
  const test_support::ScratchDir dir;
  const fs::path scratch = dir.path();
  std::ofstream(scratch / "lexmira-speech.so") << "not a shared object";
  const fs::path before = fs::current_path();
  fs::current_path(scratch);

  SpeechModule relative("lexmira-speech.so");
  const SpeechStatus relative_status = relative.Load();
  const SpeechStatus program_status = SpeechModule::OfThisProgram().Load();

  fs::current_path(before);
  EXPECT_EQ(relative_status.code(), SpeechStatus::Code::kNoVoice);
  EXPECT_TRUE(program_status.ok()) << SpeechModule::OfThisProgram().path() << ": "
                                   << program_status.detail();
}

TEST(SpeechModuleTest, WhatIsNotTheModuleIsNoVoice) {
  const std::string not_a_module = fs::canonical("/proc/self/exe").string();  // no entry point
  for (const std::string& path : {std::string("/nonexistent/lexmira-speech.so"),
                                  std::string("/etc/hostname"), not_a_module}) {
    SpeechModule module(path);
    const SpeechStatus status = module.Load();
    EXPECT_EQ(status.code(), SpeechStatus::Code::kNoVoice) << path;
    EXPECT_FALSE(status.detail().empty()) << path;
  }
}

}  // namespace
}  // namespace lexmira
