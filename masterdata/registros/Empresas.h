#pragma once
// The company and establishment registers: rows identified by a number and by a CNPJ kept
// as its formatted text, with address, state and the fields the field check requires.
// Both belong to no current company; an establishment names its company on the window.

#include "masterdata/cadastro/CadastroPadrao.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Registros {
Cadastro::Membro Empresas();
Cadastro::Membro Estabelecimentos();
}  // namespace Registros

// What the two windows share: the CNPJ box (its check digits tested when it is left), the
// state list, the required boxes checked in order, and 9999 refused as a number.
class CadastroCnpj : public CadastroPadrao {
  Q_OBJECT
 public:
  explicit CadastroCnpj(Cadastro::Membro membro);

  QLineEdit* tdbCNPJ;
  QComboBox* cmbUF;
  // The boxes of what the company and the establishment both keep; each window lays them out.
  QLineEdit *tdbRazao = nullptr, *tdbEnder = nullptr, *tdbCidade = nullptr, *tdbInsEst = nullptr, *tdbFone = nullptr;

  QString digitosCnpj() const;
  // The CNPJ with its mask's literals, as stored.
  QString cnpj() const;
  // Leaving the CNPJ box: a non-zero CNPJ must have the right check digits; false keeps the
  // user in the box.
  bool tdbCNPJ_Valida();

 protected:
  // A text box with its label on the next row of the member's fields.
  QLineEdit* caixa(const char* nome, const char* rotulo, int tamanho);
  // A required box: its status text and its message, checked in the order added.
  void exige(QWidget* campo, const char* status, const char* mensagem);
  // A text column from its box: upper case, Null when empty.
  static void grava(db::Recordset& rs, const char* coluna, const QLineEdit* caixa);
  static void mostra(db::Recordset& rs, const char* coluna, QLineEdit* caixa);
  // The shared columns <prefixo>_cgc, _razao, _endereco, _cidade, _uf, _fone and _insest
  // written from their boxes, or shown in them.
  void GravaComuns(db::Recordset& rs, const char* prefixo) const;
  void MostraComuns(db::Recordset& rs, const char* prefixo);

  bool ConsisteAntesDaChave() override;
  bool ConsisteDepoisDaChave() override;
  bool ConsisteCamposProprios() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Exigido {
    QWidget* campo;
    QString status, mensagem;
  };
  QList<Exigido> exigidos_;
};

class frmcadEmpresas : public CadastroCnpj {
  Q_OBJECT
 public:
  frmcadEmpresas();

 protected:
  bool SondasProprias(bool inclusao) override;
  void CondicoesProprias(QStringList& condicoes, QVariantList& valores) override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
};

class frmcadEstab : public CadastroCnpj {
  Q_OBJECT
 public:
  frmcadEstab();

  QLineEdit* tdbEmpresa;
  QComboBox* cmbEmpresa;
  QLineEdit *tdbBairro, *tdbContato, *TdbCEP;
  QCheckBox* chkTransfere;

  // Leaving the company number: the company's name shown in the list (disabled companies
  // too), the list's text emptied for an unknown number.
  void tdbEmpresa_LostFocus();
  void cmbEmpresa_Click();

 protected:
  bool SondasProprias(bool inclusao) override;
  bool PodeProcurar() override;
  void CondicoesProprias(QStringList& condicoes, QVariantList& valores) override;
  Chave ChaveComplementar() const override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void CarregaEmpresas();
};
