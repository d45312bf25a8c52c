/*
 * Checks the prompt function in three situations: with no handler installed, with a scripted
 * handler that gives planned answers in order and records each text, and when the window's close
 * box is used with each button set.
 */
#include <gtest/gtest.h>

#include "core/prompt.h"
#include "support/scriptedprompts.h"

using qv::PromptAnswer;
using qv::PromptButtons;

// The last argument picks the default button: 1 gives the second of Yes, No, Cancel, while 7, past
// both buttons of Yes, No, falls back to the first.
TEST(Prompt, WithoutHandlerTakesTheDefaultButton) {
  EXPECT_EQ(qv::Prompt("x", qv::PromptIcon::Question, PromptButtons::YesNoCancel, 1), PromptAnswer::No);
  EXPECT_EQ(qv::Prompt("x", qv::PromptIcon::Question, PromptButtons::YesNo, 7), PromptAnswer::Yes);
}

TEST(Prompt, ScriptedAnswersAreGivenInOrderAndTextsRecorded) {
  qvtest::ScriptedPrompts prompts;
  prompts.plan(PromptAnswer::No);
  prompts.plan(PromptAnswer::Cancel);
  EXPECT_EQ(qv::Prompt("first", qv::PromptIcon::Question, PromptButtons::YesNoCancel), PromptAnswer::No);
  EXPECT_EQ(qv::Prompt("second", qv::PromptIcon::Question, PromptButtons::YesNoCancel), PromptAnswer::Cancel);
  EXPECT_EQ(prompts.texts(), QStringList({"first", "second"}));
}

// Without a Cancel button the close box answers No, and with Ok alone it answers Ok.
TEST(Prompt, CloseBoxMeansCancelWhereThereIsOne) {
  EXPECT_EQ(qv::promptCloseAnswer(PromptButtons::YesNoCancel), PromptAnswer::Cancel);
  EXPECT_EQ(qv::promptCloseAnswer(PromptButtons::YesNo), PromptAnswer::No);
  EXPECT_EQ(qv::promptCloseAnswer(PromptButtons::Ok), PromptAnswer::Ok);
}
