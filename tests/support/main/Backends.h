#pragma once
// The database engines the tests run on: SQLite always; PostgreSQL when test.sh started a
// throw-away server (VESK_TEST_PG holds its connection text). Under CI a missing server
// fails the tests that need it instead of skipping them.

#include "platform/db/Connection.h"
#include "tests/support/main/QtPrinters.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class QTemporaryDir;

namespace testkit {

std::vector<std::string> backends();
bool underCI();

// Fills a model database once; every FreshDatabase made from the model is a copy of it.
using Preparo = std::function<void(db::Connection&)>;

// A fresh database on one engine, dropped when it goes: empty, or a copy of the model named
// `modelo`, which `prepara` fills the first time a process asks for it (the schema is built
// once per test process, or once per run under ./test.sh, and each test still gets a database
// of its own). SQLite copies the
// model's file; PostgreSQL creates the test's database from the model as template.
class FreshDatabase {
 public:
  explicit FreshDatabase(const std::string& backend, const QString& modelo = {}, const Preparo& prepara = {});
  ~FreshDatabase();
  bool available() const { return skipReason_.isEmpty() && failure_.isEmpty(); }
  const QString& skipReason() const { return skipReason_; }
  // Set when the engine runs but the database could not be made (a model that failed): the
  // test fails, it is never skipped.
  const QString& failure() const { return failure_; }
  // Connection text that opens it (any number of connections may open it).
  const QString& connectionText() const { return text_; }
  // The dialect name of the session: "SQLite" or "PostgreSQL".
  QString dialect() const;
  db::Engine engine() const { return engine_; }

 private:
  QString skipReason_;
  QString failure_;
  QString text_;
  QString schema_;    // PostgreSQL, empty database: the test's own schema in the shared database
  QString database_;  // PostgreSQL, copy of a model: the test's own database
  db::Engine engine_ = db::Engine::None;
  std::unique_ptr<QTemporaryDir> dir_;
};

// Base of the tests that run once per engine, each on a fresh empty database opened in cn.
class EmptyDbTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<FreshDatabase> fresh;
  db::Connection cn;
};

// Drops the PostgreSQL models this process made (the test main calls it at the end).
void dropModels();

std::string backendName(const ::testing::TestParamInfo<std::string>& info);

// The parameters of a table of `n` cases run on each engine ("SQLite#0", ...): each case is a
// test of its own, so cases that wait on the real clock run side by side under ctest, each
// on its own database; caseOf gives the case's index back.
std::vector<std::string> backendCases(int n);
int caseOf(const std::string& param);

}  // namespace testkit

// Runs every TEST_P of the suite on each engine.
#define VESK_DB_SUITE(suite) \
  INSTANTIATE_TEST_SUITE_P(Bancos, suite, ::testing::ValuesIn(::testkit::backends()), ::testkit::backendName)

// Runs every TEST_P of the suite once per engine and case of a table of `n` cases.
#define VESK_DB_CASES(suite, n) \
  INSTANTIATE_TEST_SUITE_P(Casos, suite, ::testing::ValuesIn(::testkit::backendCases(n)), ::testkit::backendName)

// Skips (or, under CI, fails) when the engine of this run is not available.
#define VESK_REQUIRE_DB(fresh)                                                               \
  do {                                                                                       \
    if (!(fresh).failure().isEmpty()) FAIL() << (fresh).failure().toStdString();             \
    if (!(fresh).available()) {                                                              \
      if (::testkit::underCI()) FAIL() << (fresh).skipReason().toStdString();                \
      GTEST_SKIP() << (fresh).skipReason().toStdString();                                    \
    }                                                                                        \
  } while (0)
