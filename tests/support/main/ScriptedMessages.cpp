#include "tests/support/main/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace testkit {

namespace {
int firstButton(int style) {
  switch (style & 0x0F) {
    case ui::AbortRetryIgnore: return ui::Abort;
    case ui::YesNoCancel:
    case ui::YesNo: return ui::Yes;
    case ui::RetryCancel: return ui::Retry;
    default: return ui::OK;
  }
}
}  // namespace

int ScriptedMessages::show(const QString& text, int style, const QString& title) {
  shown.append({text, style, title});
  if (onShow_) onShow_(shown.back());
  if (const auto r = standing_.constFind(text); r != standing_.constEnd()) return *r;
  if (!answers_.isEmpty()) return answers_.takeFirst();
  if (!answerAll_) {
    ADD_FAILURE() << "unexpected message: [" << title.toStdString() << "] " << text.toStdString()
                  << " (style " << style << ")";
  }
  return firstButton(style);
}

QString ScriptedMessages::inputBox(const QString& prompt, const QString& title, const QString& /*padrao*/) {
  inputs.append({prompt, 0, title});
  if (!typed_.isEmpty()) return typed_.takeFirst();
  ADD_FAILURE() << "unexpected input box: [" << title.toStdString() << "] " << prompt.toStdString();
  return {};
}

QString ScriptedMessages::inputBoxOculto(const QString& prompt, const QString& title) {
  const QString t = inputBox(prompt, title, {});
  inputs.back().style = 1;
  return t;
}

}  // namespace testkit
