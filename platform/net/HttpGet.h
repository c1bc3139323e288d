#pragma once
// A plain HTTP GET that waits for the whole reply while the window system keeps running.
// The reply's body comes back as text, decoded as TextoResposta says; a transport failure or
// no reply within the time limit gives no text.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace net {

struct RespostaHttp {
  int status = 0;   // the HTTP status code; 0 when no reply came
  QString corpo;    // the body as text
};

// What a reply that names no encoding is taken to be: UTF-8 (as XML has it), or the
// Windows-1252 a service of the Brazilian web sends (ISO-8859-1 read as browsers read it).
enum class SemCodificacao { Utf8, Windows1252 };

// The body as text: by the charset of its Content-Type (any case, quoted or not), else by a
// byte-order mark, else by the encoding its XML declaration names (any case, either quote),
// else as `semCodificacao` says; a Windows-1252 default still takes a body that is valid
// UTF-8 with accented text as UTF-8. ISO-8859-1, Latin-1 and US-ASCII are read as
// Windows-1252, as browsers do.
QString TextoResposta(const QByteArray& corpo, const QString& tipoConteudo, SemCodificacao semCodificacao);

// Gets the address; waits at most limiteMs milliseconds of the clock service (ui::clock).
// nullopt on a transport failure or when the time ran out (an HTTP error status still gives
// its body).
std::optional<RespostaHttp> HttpGet(const QUrl& endereco, int limiteMs = 15000,
                                    SemCodificacao semCodificacao = SemCodificacao::Utf8);

}  // namespace net
