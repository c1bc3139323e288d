#pragma once
// The run that writes the tax authority's fiscal file of one printer, one movement day and one
// Z reduction from the fiscal-record mirror, and signs it (EAD record, MD5 with RSA-1024): with
// the developer's key that the installation's settings name, whose public part the authority
// holds, or, when none is named, with a key pair made beside the file, which the log says is
// of this installation only; and the test file of the generator window, written by the same records
// with the boxes' identity, constants and looser filters, unsigned. Every query binds its
// values; a query that cannot be opened or a row that cannot be built ends the run with the
// lines written so far and without the EAD line.

#include "fiscal/RegistrosNfp.h"

#include <QDate>
#include <QString>
#include <functional>

namespace ArquivoNfp {

using LogNfp = std::function<void(const QString&)>;

// The day and month characters of the file name. The Oracle dialect writes days 10 to 31 as
// A to V; the others (SQL Server, Access, SQLite, PostgreSQL) 10 to 19 as A to J, 20 to 30 as
// L to V and 31 as X.
QChar LetraDiaNfp(int dia, bool oracle);
QChar LetraMesNfp(int mes);
// The stem, ".", day, month and the year's last digit.
QString NomeArquivoNfp(const QString& radical, const QDate& data, bool oracle);

// The installation's setting of the developer's private key (instalacao.ini, [ArquivoFiscal]
// ChavePrivada): a PEM file readable by the program's user only, its path absolute or
// relative to the settings file's folder.
inline constexpr char kSecaoChave[] = "ArquivoFiscal";
inline constexpr char kChaveDesenvolvedor[] = "ChavePrivada";
inline constexpr char kAvisoChaveInstalacao[] =
    "Arquivo assinado com uma chave desta instalação apenas (nenhuma chave do desenvolvedor configurada).";
// The configured key's full path; "" when none is configured.
QString ChaveDesenvolvedorNfp();
// False, with the reason, when the key is missing, can be read or written by other users, or
// is not a 1024-bit RSA key.
bool ConfereChaveDesenvolvedorNfp(const QString& caminho, QString* falha);

struct PedidoNfp {
  QString ecf;       // fabrication number, trimmed
  QDate data;        // movement date
  qint64 reducao = 0;
};

// The regular run, its log lines handed to the log in order. Returns the fiscal file's full
// name, or "" when the run ended before a file was named.
QString GeraArquivoNFP(const PedidoNfp& pedido, const LogNfp& log);

// The identity, constants and file of the test generator.
namespace TesteNfp {
// The fixed stem of the test file's name (eight characters).
inline constexpr char kPrefixoArquivo[] = "BE010500";
inline constexpr char kNumFabricacaoPadrao[] = "BE0105SC56110001199";
// The folder "RFD" in the parent of the program folder.
QString Pasta();
// The prefix and ".", day and month characters (K and W unused), the year's two last digits
// as a number (2008 gives 8).
QString NomeArquivo(const QDate& data);
// The constants of E01 and E02 over the identity of the boxes.
EntradasNfp Entradas(const IdentidadeEcfNfp& id, const QDate& data);
// Writes the test file in the folder (created when missing); false when a query failed,
// a row could not be built or the file could not be written (already reported).
bool Gera(const EntradasNfp& entradas, const QDate& data, qint64 reducao, const QString& caminho);
}  // namespace TesteNfp

}  // namespace ArquivoNfp
