#pragma once
// Runtime errors as the system's routines see them: a number and a description,
// raised to the caller's handler and kept in the Err object while it is handled.

#include <QString>
#include <exception>

namespace vb {

// Run-time error numbers used across the system.
enum ErrorNumber : int {
  ErrInvalidCall = 5,       // Invalid procedure call or argument
  ErrOverflow = 6,
  ErrSubscript = 9,
  ErrDivisionByZero = 11,
  ErrTypeMismatch = 13,
  ErrObjectRequired = 424,
  ErrInvalidUseOfNull = 94,
  ErrFileNotFound = 53,
  ErrPathNotFound = 76,
  ErrPermissionDenied = 70,
  ErrCancelado = 18,        // User interrupt occurred: the user cancelled the work
  ErrDatabase = -2147217900,  // generic provider error of the data layer
  ErrProviderGeneral = -2147467259,  // 0x80004005: table held by another application
};

class Error : public std::exception {
 public:
  // `detail`: what an outside component (the database engine) said, in its own words: kept
  // for the error log and for code that reads it, never shown to a person.
  Error(int number, QString description, QString source = {}, QString detail = {})
      : number_(number), description_(std::move(description)), source_(std::move(source)),
        detail_(std::move(detail)), what_(description_.toUtf8()) {}
  int number() const { return number_; }
  const QString& description() const { return description_; }
  const QString& source() const { return source_; }
  const QString& detail() const { return detail_; }
  const char* what() const noexcept override { return what_.constData(); }

 private:
  int number_;
  QString description_;
  QString source_;
  QString detail_;
  QByteArray what_;
};

// The pending error: set by a handler when it catches one, read by the error log.
struct ErrObject {
  int Number = 0;
  QString Description;
  QString Source;
  QString Detail;  // the outside component's own words (Error::detail)
  void Clear() { Number = 0; Description.clear(); Source.clear(); Detail.clear(); }
  void Set(const Error& e) {
    Number = e.number(); Description = e.description(); Source = e.source(); Detail = e.detail();
  }
  void Set(const std::exception& e) {
    if (auto* ve = dynamic_cast<const Error*>(&e)) { Set(*ve); return; }
    Number = ErrInvalidCall; Description = QString::fromUtf8(e.what()); Source.clear(); Detail.clear();
  }
  [[noreturn]] void Raise(int number, const QString& description, const QString& source = {}) {
    throw Error(number, description, source);
  }
};

ErrObject& Err();

}  // namespace vb
