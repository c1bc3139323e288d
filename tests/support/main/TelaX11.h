#pragma once
// A test that must see a real X display under a window manager (window frames, placement,
// the windows' thread as a desktop drives it) runs itself again in a process of its own on an
// Xvfb screen of the size given, managed by openbox, both started for it and stopped after:
//
//   TEST_P(Suite, Case) {
//     if (!testkit::NaTelaX11()) return;   // the caller: the child's result is reported here
//     ...                                   // the child: QT_QPA_PLATFORM=xcb on that display
//   }
//
// Without Xvfb, openbox or xprop (xdotool for TeclasX11) the test is skipped, and fails under CI=true (./test.sh
// installs them). What the child records with PropriedadeX11 becomes a property of the caller's test.

#include <QSize>
#include <QString>
#include <QStringList>

namespace testkit {

bool NaTelaX11(QSize tela = QSize(1366, 768));

// A figure of the child's run (a measure), recorded on the caller's test as RecordProperty.
void PropriedadeX11(const QString& nome, qint64 valor);

// Real key presses on the test's X display, as a keyboard gives them: xdotool's arguments
// ({"key", "Down", "Return"}, {"type", "texto"}); the X server hands them to the window that
// holds the keyboard. False (a failure, or a skip without xdotool outside CI) when they could
// not be sent.
bool TeclasX11(const QStringList& argumentos);

}  // namespace testkit
