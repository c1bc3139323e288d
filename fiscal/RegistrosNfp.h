#pragma once
// The records of the tax authority's fiscal file, one class per record: each builds its line
// (without the line end) from one mirror row and the run's inputs. Widths: E00 297, E01 166,
// E02 272, E12 101, E13 72, E14 191, E15 267, E16 90, E21 106, EAD 259 bytes. A row that
// cannot be built raises ArquivoNfp::ErroRegistroNfp.

#include "fiscal/FormatosNfp.h"

#include <QSet>

namespace ArquivoNfp {

// The printer's identity written on the lines: from its detail-tape parameters in the
// regular file, from the generator's boxes in the test file.
struct IdentidadeEcfNfp {
  QString ecf;      // fabrication number
  QString letraMf;  // letter of the additional fiscal memory
  QString tipo, marca, modelo;
  qint64 numUsuario = 1;
};

// What a run hands every record besides the row.
struct EntradasNfp {
  IdentidadeEcfNfp id;
  qint64 numAplicativo = 1;  // E00 field 9
  // E01 fields 7 to 10: basic software version, date ("dd/mm/yyyy") and time ("hh:mm:ss")
  // of its recording, and the printer's order number in the establishment.
  QString versaoSb, dataSb, horaSb;
  QVariant ordemEcf;
  // E02 fields 9 to 11: date, time and restart counter of the user's registration.
  QString dataCadastro, horaCadastro;
  QVariant croCadastro;
  // When set ("dd/mm/yyyy"), every date field of a row carries it (the test file).
  QString dataFixa;
  // The printer's partial totalisers ("05") that are ISS rates: those the services' registers
  // sell under. A printer's rate table that does not say a rate's kind is mirrored as ICMS
  // ("05T0500"); E13 files such a totaliser as the ISS one it is ("05S0500").
  QSet<QString> indicesIss;
};

// The code of a partial totaliser as the fiscal file's layout files it: an indexed rate "nnTdddd"
// whose index is one of `indicesIss` becomes "nnSdddd"; any other code as given.
QString CodigoTotalizadorNfp(const QString& codigo, const QSet<QString>& indicesIss);

// The record type and the ECF identification block of E12 to E21 (46 bytes).
void BlocoIdentificacaoNfp(MontagemNfp& m, const EntradasNfp& e);

class RegistroE00 {
 public:
  static constexpr int kLargura = 297;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroE01 {
 public:
  static constexpr int kLargura = 166;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroE02 {
 public:
  static constexpr int kLargura = 272;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroE12 {
 public:
  static constexpr int kLargura = 101;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroE13 {
 public:
  static constexpr int kLargura = 72;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroE14 {
 public:
  static constexpr int kLargura = 191;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroE15 {
 public:
  static constexpr int kLargura = 267;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroE16 {
 public:
  static constexpr int kLargura = 90;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroE21 {
 public:
  static constexpr int kLargura = 106;
  static QByteArray Linha(const LinhaNfp& row, const EntradasNfp& e);
};
class RegistroEAD {
 public:
  static constexpr int kLargura = 259;
  // "EAD" and the signature's 256 hexadecimal digits.
  static QByteArray Linha(const QString& assinaturaHex);
};

}  // namespace ArquivoNfp
