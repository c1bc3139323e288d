#pragma once
// A script of faults for the emulated printer, so that every error path can be reached:
// a return code on the n-th call of a driver function, status bits, a MECAF reply code.
//
// Text form, one fault a line ("#" starts a comment):
//   <function|*> [#n] [xk | x*] key=value ...
// n: the n-th call of the function from when the fault was given (default 1);
// xk: it hits k calls in a row (default 1), x* every call from the n-th on.
// Keys: result=<int> the call returns it; reply=<int> the MECAF reply code;
// ack= st1= st2= status bytes; code=<text> the driver's own error code (AFRAC error
// code, Daruma extended code, Elgin error number); text=<text> the error message or
// reply text (quote it when it has blanks: text="FIM DE PAPEL"); paper=out|low|ok the
// printer's paper from that call on (the call itself included).
//
// Effects: a result makes the call fail without carrying out the command (except on
// the MECAF driver, where the result is only that of the transmission and the reply
// decides); a MECAF reply other than 0 and 3 refuses the command; status bytes are
// added to the status read after the call, and an ACK of 21 refuses the command.

#include <QList>
#include <QString>
#include <optional>

namespace ecf {

struct Fault {
  QString function = "*";
  int call = 1;
  int times = 1;   // 0: every call from the n-th on
  std::optional<qint32> result{};
  std::optional<qint32> reply{};
  std::optional<qint16> ack{}, st1{}, st2{};
  QString code{};
  QString text{};
  QString paper{};  // "out", "low", "ok"; empty: unchanged
};

class FaultScript {
 public:
  void add(const Fault& fault);
  // Adds the faults of a script; throws vb::Error on a line it cannot read.
  void load(const QString& script);
  void clear() { armed_.clear(); }
  bool isEmpty() const { return armed_.isEmpty(); }
  // Counts one call of the function and hands back the fault that hits it, if any.
  std::optional<Fault> hit(const QString& function);

 private:
  struct Armed {
    Fault fault;
    int seen = 0;
    int hits = 0;
  };
  QList<Armed> armed_;
};

}  // namespace ecf
