#pragma once
// The TrnCentre client's operator table (TCTB_OPR.TXT), read once into rows that the operator
// list, the operator choice and the eligibility's additional data share; a missing table gives
// no rows. Fixed columns: name 1-20, client kind 21-28, then three data fields, each a mark
// (29, 54, 79) and a label (34, 59, 84).

#include <QList>
#include <QString>

namespace Novartis {

struct CampoOperadora {
  QChar marca;
  QString rotulo;  // as it stands from its column
  // Any of the marks "N", "A", "Y" enables the field the label names.
  bool ativo() const { return marca == QLatin1Char('N') || marca == QLatin1Char('A') || marca == QLatin1Char('Y'); }
  bool nomeia(const char* nome) const { return rotulo.startsWith(QLatin1String(nome)); }
};

struct LinhaOperadora {
  QString linha;  // the whole line
  QString nome;   // columns 1-20 with every blank removed
  QString tipo;   // "TRNCENTR", "ADM_TS25" or another
  CampoOperadora campo[3];
};

LinhaOperadora DesmontaOperadora(const QString& linha);
// The rows of the table in file order (Windows-1252); none when it is missing.
QList<LinhaOperadora> LeOperadoras(const QString& arquivo);

// The lines of the chosen name: each line whose first n characters equal the name, n the
// name's trimmed length, in file order (the last one decides).
QList<LinhaOperadora> LinhasDaOperadora(const QList<LinhaOperadora>& tabela, const QString& escolhida);

// Which holder and prescriber fields the operator asks for. The choice starts from the fields
// as they stand, each matching line applied in order. The CPF of a "TRNCENTR" operator follows
// field 2's mark and the label "CPF", as for "ADM_TS25".
struct CamposPortador {
  bool cep = false, cpf = false, codEstab = false, prescritor = false;
};
CamposPortador AplicaOperadora(const QList<LinhaOperadora>& tabela, const QString& escolhida, CamposPortador atual);

// The additional data of the eligibility (field 949-000) from the operator's last line.
struct DadosPortador {
  QString cep, uf, crm, codEstab, cpf;
};
QString DadosAdicionais(const QList<LinhaOperadora>& tabela, const QString& escolhida, const DadosPortador& d);

}  // namespace Novartis
