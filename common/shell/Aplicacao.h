#pragma once
// The programs' application object: an error that a click, a key or a timer's handler lets out
// is written to the error log and told to the person, and the program goes on; it never ends
// the program without a word.

#include <QApplication>

namespace Inicio {

class Aplicacao : public QApplication {
 public:
  Aplicacao(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// What Aplicacao does with an error a handler let out: the log entry and the message.
void RelataErroSolto(const QObject* receiver, const char* texto, int numero = 0);

}  // namespace Inicio
