#pragma once
// Error numbers and texts of the script engine: run-time errors (the runtime's numbers,
// vb::ErrorNumber, plus the script's own) and compilation errors (1001 onwards).

#include <QString>

namespace vb {
class Error;
}

namespace script {

enum ErrorNumber : int {
  // run time
  ErrOutOfMemory = 7,
  ErrArrayFixed = 10,
  ErrOutOfStringSpace = 14,
  ErrOutOfStack = 28,
  ErrProcNotDefined = 35,
  ErrObjectNotSet = 91,
  ErrForNotInitialised = 92,
  ErrCantCreateObject = 429,
  ErrNoSuchMember = 438,
  ErrWrongArgCount = 450,
  ErrNotCollection = 451,
  ErrUndefinedVariable = 500,
  ErrIllegalAssignment = 501,
  ErrTimedOut = 3000,            // the run went past the time-out
  // compilation
  ErrSyntax = 1002,
  ErrExpectedLParen = 1005,
  ErrExpectedRParen = 1006,
  ErrExpectedIdentifier = 1010,
  ErrExpectedEquals = 1011,
  ErrExpectedIf = 1012,
  ErrExpectedTo = 1013,
  ErrExpectedEnd = 1014,
  ErrExpectedFunction = 1015,
  ErrExpectedSub = 1016,
  ErrExpectedThen = 1017,
  ErrExpectedWend = 1018,
  ErrExpectedLoop = 1019,
  ErrExpectedNext = 1020,
  ErrExpectedCase = 1021,
  ErrExpectedSelect = 1022,
  ErrExpectedExpression = 1023,
  ErrExpectedStatement = 1024,
  ErrExpectedEndOfStatement = 1025,
  ErrExpectedInteger = 1026,
  ErrExpectedWhileUntil = 1027,
  ErrExpectedWith = 1029,
  ErrInvalidNumber = 1031,
  ErrInvalidCharacter = 1032,
  ErrUnterminatedString = 1033,
  ErrInvalidExit = 1039,
  ErrInvalidForVariable = 1040,
  ErrNameRedefined = 1041,
  ErrParensOnSubCall = 1044,
  ErrExpectedLiteral = 1045,
  ErrExpectedIn = 1046,
  ErrNotSupported = 1048,
};

// The engine's text for an error number (run time or compilation); empty when unknown.
QString errorText(int number);

// The description of an error as the engine reports it: the runtime's standard (English)
// texts are replaced by the engine's own.
QString describe(const vb::Error& e);

// The sources the engine gives its errors.
QString compileErrorSource();
QString runtimeErrorSource();

}  // namespace script
