#pragma once
// The detail-tape parameters (parametros_ecf): a fixed catalogue of rows for all printers
// (station "GERAL") and for each printer (station = its fabrication number), created on
// demand and then only edited by users; and the software-house row nfp_e00 copied from
// codes 13 to 18. Statements run on the shared connection, outside any transaction; a
// lookup that cannot be opened has been reported and stops the operation with false.

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <QString>

namespace ParametrosEcf {

struct LinhaCatalogo {
  const char* codigo;
  const char* descricao;
  const char* padrao;  // "" is stored as Null
};

// The 13 rows for all printers and the 15 of each printer, in the order they are created.
// The defaults of 01 and 10 are the printer's fabrication and order numbers.
const QList<LinhaCatalogo>& CatalogoGeral();
const QList<LinhaCatalogo>& CatalogoEcf();

// Detail-tape parameters of several codes, for all printers ("GERAL") and for one printer, read
// in one statement: each answered as LeParametroECF(0, codigo, obrigatorio, estacao) answers it
// (a required one missing or empty is read there again, which says so). Where the read failed,
// each is read alone when asked.
class Lidos {
 public:
  Lidos(const QStringList& codigos, const QString& ecf);
  // Its read, for a work that sends it ahead with others (FuncoesDiv::LeiturasProntas).
  static std::pair<QString, QVariantList> Leitura(const QStringList& codigos, const QString& ecf);
  // The estacao empty: the row for all printers.
  QString valor(const char* codigo, const QString& estacao, bool obrigatorio = false) const;

 private:
  struct Linha {
    bool nulo = true;
    QString texto;
  };
  QHash<QString, Linha> linhas_;  // "station|code": the first row of each
  bool lidos_ = false;
};

bool CriaParamECFGeral();
bool CriaParamECF();
// Rewrites codes 01 and 10 of the attached printer (value and description).
bool AtualizaParamECF();
void GravaAplicativoE00();

}  // namespace ParametrosEcf
