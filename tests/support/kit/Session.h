#pragma once
// The test kit of the system's own code: a temporary install root (program folder bin/
// and its parent with vesk.ini, instalacao.ini and the logs), per-user settings in a
// temporary folder, and a session connected to a fresh database with the schema.

#include "tests/support/main/Backends.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testkit {

class InstallRoot {
 public:
  InstallRoot();
  ~InstallRoot();
  QString parent() const;       // holds vesk.ini and the logs
  QString programFolder() const;  // App::Path()
  QString iniFile() const;
  QString file(const QString& name) const;  // a file in the parent folder
  QString readFile(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QString previousPath_, previousSettings_;
};

// Base of the tests of the system's routines: runs once per engine, with the install root,
// the schema applied, cnnBanco open and the session globals of a logged-on supervisor
// ("supervisor", server "servidor") at station "ESTACAO1"; no company and establishment are
// chosen yet (intEmpresa and intEstab 9999): a test that needs them sets them itself.
class SessionTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The model each test's database is copied from, filled once per process and engine (once
  // per run under ./test.sh): the schema, or what a fixture whose every test starts from the
  // same rows adds to it. The name says what it holds in every test executable: under
  // ./test.sh the executables share the model of a name, so a fixture that fills its model
  // otherwise gives it a name of its own.
  virtual QString modelo() const;
  virtual void preparaModelo(db::Connection& cn);

  ScriptedMessages& msgs() { return messages(); }
  std::unique_ptr<InstallRoot> root;
  std::unique_ptr<FreshDatabase> fresh;
};

}  // namespace testkit
