#pragma once
// A plain HTTP GET that waits for the whole reply while the window system keeps running.
// The reply's body comes back as text (UTF-8, or Latin-1 when the reply names it); a
// transport failure or no reply within the time limit gives no text.

#include <QString>
#include <QUrl>
#include <optional>

namespace net {

struct RespostaHttp {
  int status = 0;   // the HTTP status code; 0 when no reply came
  QString corpo;    // the body as text
};

// Gets the address; waits at most limiteMs milliseconds of the clock service (ui::clock).
// nullopt on a transport failure or when the time ran out (an HTTP error status still gives
// its body).
std::optional<RespostaHttp> HttpGet(const QUrl& endereco, int limiteMs = 15000);

}  // namespace net
