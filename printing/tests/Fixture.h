#pragma once
// The printed documents' tests: the layout runner's fixture (session at company 1 and
// establishment 1, an active window with its script engine, the file printer "Matricial")
// with a sale recorded in every table the documents read, and a generated echo layout that
// writes each argument after its position.

#include "common/layout/tests/Fixture.h"

#include <QDateTime>
#include <QMap>

namespace printingtest {

class DocumentoTest : public layouttest::LayoutTest {
 protected:
  void SetUp() override;

  // A parameter row for all stations.
  void param(int tabela, const QString& chave, const QString& valor);

  // A layout defining `procedimento` with `argumentos` arguments that writes, for each from 2,
  // a line "<position>=<value>" (recordsets as "[rs <rows>]" or "[fechado]", values other than
  // texts as "<TypeName>value", carriage returns and line feeds as <CR> and <LF>) and ends
  // the document with "--fim--".
  static QString eco(const QString& procedimento, int argumentos);
  // A procedure of `argumentos` arguments p1, p2, ... (those of `nomes` renamed) with `corpo`.
  static QString procedimento(const QString& nome, int argumentos, const QMap<int, QString>& nomes,
                              const QString& corpo);
  // Writes the echo layout as the file `nome` of the folder "dados" and points `chave` (table
  // 0) at it; returns its path.
  QString layoutEco(const QString& chave, const QString& nome, const QString& procedimento, int argumentos);

  // The documents printed so far: for each, its arguments by position.
  QList<QMap<int, QString>> documentos() const;

  // The recorded sale 42/"A" of customer 123.456.789-09: three sold lines and one returned,
  // four instalments (three of them owed by the customer), a cash movement of two species,
  // a physician, a service order.
  void gravaVenda();
};

}  // namespace printingtest
