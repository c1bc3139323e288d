#pragma once
// The commission percentages of the company's salespeople: one general percentage per
// salesperson and percentages by department, by price table or by payment condition. A
// row is the company, the salesperson and its three classifiers, at most one of which is
// not 0. The window has no code box: the salesperson chosen is the key.

#include "masterdata/cadastro/CadastroPadrao.h"

class CaixaNumero;
class QComboBox;

namespace Parceiros {
Cadastro::Membro Comissoes();
}

class frmcadComissoes : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadComissoes();

  QComboBox* cmbVend;     // enabled salespeople of the company
  QComboBox* cmbDepto;    // enabled departments
  QComboBox* cmbTabPre;   // enabled price tables
  QComboBox* cmbCondPag;  // enabled payment conditions
  CaixaNumero* tdbComissao;

  // The code chosen in a list; 0 when none is chosen.
  static int codigoEscolhido(const QComboBox* lista);

 protected:
  bool ConsisteAntesDaChave() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void LimpaCamposProprios() override;
  void CondicoesProprias(QStringList& condicoes, QVariantList& valores) override;
  Chave ChaveComplementar() const override;

 private:
  void preenche(QComboBox* lista, const char* status, const QString& sql, const QVariantList& valores);
  void escolheVendedor();
};
