// Every test of the engine runs twice, in the compiled form and on the parser's tree: each
// script, its results, its errors (number, description, line) and what it leaves in the
// objects given to it, held to the same expectations in both. The second pass says so first.

#include "platform/script/ScriptControl.h"

#include <gtest/gtest.h>

namespace {

class FormOfThePass : public ::testing::EmptyTestEventListener {
  // Read by gtest right after this, once the command line is read: a run asked for once runs
  // once per form.
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    if (GTEST_FLAG_GET(repeat) == 1) GTEST_FLAG_SET(repeat, 2);
  }
  void OnTestIterationStart(const ::testing::UnitTest&, int iteration) override {
    using Form = script::ScriptControl::Form;
    const Form form = iteration % 2 ? Form::Tree : Form::Compiled;
    script::ScriptControl::SetDefaultForm(form);
    std::printf("[ form     ] %s\n", form == Form::Tree ? "the parser's tree" : "compiled");
  }
};

const bool kBothForms = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FormOfThePass);
  return true;
}();

}  // namespace
